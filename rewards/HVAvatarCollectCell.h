#pragma once
// One avatar of the picker's grid (nib "HVAvatarCollectCell", reuse identifier "AvatarCollectCell"):
// the avatar, and over it the selection ring that shows while its image view is highlighted.
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
}

class HVAvatarCollectCell : public platform::CollectionViewCell {
public:
    static constexpr const char* kNibName = "HVAvatarCollectCell";
    static constexpr const char* kReuseIdentifier = "AvatarCollectCell";
    static constexpr const char* kSelectedImageName = "avatar_selected";
    static constexpr double kSelectionDuration = 0.25;

    HVAvatarCollectCell();
    std::string className() const override { return "HVAvatarCollectCell"; }

    // Shows the resource image of that name.
    void loadImage(const std::string& name);
    void animateSelected();
    void animateUnselected();
    void onSelectedAction();

    const std::shared_ptr<platform::ImageView>& avatarImage() const { return m_avatarImage; }
    const std::shared_ptr<platform::ImageView>& avatarSelectedImage() const { return m_avatarSelectedImage; }

    void layoutSubviews() override;

private:
    void showSelected(bool selected);

    std::shared_ptr<platform::ImageView> m_avatarImage;
    std::shared_ptr<platform::ImageView> m_avatarSelectedImage;
};
