#pragma once
// The member card laid full screen over the window while the phone is held in landscape on the
// rewards home, ready to be scanned: the screen behind blurred, the tier's landscape artwork, the card
// number and its Code 128 barcode. The application delegate makes one, fills it for the member's tier
// and calls it on each turn of the device; the view only shows and hides itself when told.
// Its content is the nib "HVCardView".
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform

class HVCardView : public platform::View {
public:
    static constexpr const char* kNibName = "HVCardView";
    static constexpr const char* kProArtwork = "lumora_card_pro_landscape";
    static constexpr const char* kBasicArtwork = "lumora_card_basic_landscape";
    static constexpr double kAnimationDuration = 0.25;
    static constexpr double kBlurRadius = 10;
    // The card before its quarter turn.
    static constexpr double kCardWidth = 500;
    static constexpr double kCardHeight = 300;

    // Hidden, the card above the screen, the backdrop transparent.
    static std::shared_ptr<HVCardView> initWithFrame(const platform::Rect& frame);
    // What the registered nib builds: the outlets filled, no frame.
    static std::shared_ptr<HVCardView> makeFromNib();
    HVCardView();
    std::string className() const override { return "HVCardView"; }

    void loadProCard();
    void loadBasicCard();
    // Turns the card for the device's landscape side, fades the blurred snapshot in, then slides the
    // card down into the middle and hides the status bar.
    void animateOnScreenWithBackgroundImage(platform::ImagePtr image);
    // Slides the card up out of sight and shows the status bar, then fades the backdrop and hides.
    void animateOffScreen();

    const std::shared_ptr<platform::View>& backgroundView() const { return m_backgroundView; }
    const std::shared_ptr<platform::ImageView>& backgroundImageView() const { return m_backgroundImageView; }
    const std::shared_ptr<platform::View>& cardView() const { return m_cardView; }
    const std::shared_ptr<platform::LayoutConstraint>& cardViewXCenterConstraint() const {
        return m_cardViewXCenterConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& cardViewYCenterConstraint() const {
        return m_cardViewYCenterConstraint;
    }
    const std::shared_ptr<platform::ImageView>& cardBackgroundImageView() const {
        return m_cardBackgroundImageView;
    }
    const std::shared_ptr<platform::ImageView>& barcodeImageView() const { return m_barcodeImageView; }
    const std::shared_ptr<platform::Label>& memeberNumberLabel() const { return m_memeberNumberLabel; }
    const platform::ImagePtr& backgroundImage() const { return m_backgroundImage; }

    void layoutSubviews() override;

private:
    void build();
    void loadCard(const char* artwork);
    void slideCardIn();

    std::shared_ptr<platform::View> m_backgroundView;
    std::shared_ptr<platform::ImageView> m_backgroundImageView;
    std::shared_ptr<platform::View> m_cardView;
    std::shared_ptr<platform::LayoutConstraint> m_cardViewXCenterConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_cardViewYCenterConstraint;
    std::shared_ptr<platform::ImageView> m_cardBackgroundImageView;
    std::shared_ptr<platform::View> m_barcodePanel;
    std::shared_ptr<platform::ImageView> m_barcodeImageView;
    std::shared_ptr<platform::Label> m_memeberNumberLabel;
    platform::ImagePtr m_backgroundImage;
    // Each show or hide starts a new one; a blur that finishes after a later hide is dropped, so a
    // quick turn back to portrait never slides the card in.
    unsigned m_generation = 0;
};
