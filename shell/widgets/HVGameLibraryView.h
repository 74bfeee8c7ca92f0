#pragma once
// The game library's three toggle buttons, I HAVE, I WANT and I HAD, shown on the product page for a
// game a member can file in the library. At most one button is selected: the list the game is in.
// The view only draws the buttons and reports taps; its owner sends the library requests and tells
// the view what to show once the server has answered (a deselecting tap takes the check mark away at
// once, everything else waits for the owner).
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Button;
}

class HVGameLibraryView;

class HVGameLibraryViewDelegate {
public:
    virtual ~HVGameLibraryViewDelegate() = default;
    // The member asked to put the game in that list.
    virtual void gameLibraryBtnSelected(int listType, HVGameLibraryView& view) = 0;
    // The member asked to take the game out of that list.
    virtual void gameLibraryBtnUnSelected(int listType, HVGameLibraryView& view) = 0;
};

class HVGameLibraryView : public platform::View {
public:
    static constexpr int kCheckMarkTag = 222;
    static constexpr double kSelectedTitleInset = 20;
    static constexpr const char* kSelectedBackgroundImage = "gamelibrary_selected_btn";
    static constexpr const char* kCheckMarkImage = "gamelibrary_checkmark";

    // The strip as the product page's nib lays it out, set up as when it is loaded.
    static std::shared_ptr<HVGameLibraryView> create(const platform::Rect& frame);
    explicit HVGameLibraryView(const platform::Rect& frame);
    std::string className() const override { return "HVGameLibraryView"; }

    void setDelegate(std::weak_ptr<HVGameLibraryViewDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<HVGameLibraryViewDelegate> delegate() const { return m_delegate.lock(); }

    // Shows that list's button as selected and every other one as not; codes other than 0, 1, 2 are
    // ignored. The delegate is not told.
    void selectBtnOfType(int listType);
    // Shows that list's button as not selected; codes other than 0, 1, 2 are ignored.
    void deselectBtnOfType(int listType);

    // The list code of a button of this view: 0 have, 1 want, 2 had, 3 any other view.
    int getBtnType(const platform::View* button) const;

    const std::shared_ptr<platform::Button>& haveBtn() const { return m_haveBtn; }
    const std::shared_ptr<platform::Button>& wantBtn() const { return m_wantBtn; }
    const std::shared_ptr<platform::Button>& hadBtn() const { return m_hadBtn; }
    platform::Color bgColor() const { return m_bgColor; }
    void setBgColor(const platform::Color& color) { m_bgColor = color; }

    void layoutSubviews() override;

private:
    void awakeFromNib();
    void btnSelected(platform::Button& button);
    void selectBtn(platform::Button& button);
    void deselectBtn(platform::Button& button);
    void setBtnSelected(platform::Button& button);
    void setBtnUnSelected(platform::Button& button);
    std::shared_ptr<platform::Button> buttonOfType(int listType) const;
    const platform::ImagePtr& selectedBgImg();

    std::shared_ptr<platform::Button> m_haveBtn;
    std::shared_ptr<platform::Button> m_wantBtn;
    std::shared_ptr<platform::Button> m_hadBtn;
    std::weak_ptr<HVGameLibraryViewDelegate> m_delegate;
    platform::ImagePtr m_selectedBgImg;
    platform::Color m_bgColor = platform::Color::clearColor();
};
