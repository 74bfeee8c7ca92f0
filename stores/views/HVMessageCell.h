#pragma once
// One row of the message inbox (nib "HVMessageCell", reuse identifier "MessageCell"): the category's
// colour bar and label, the title (bold on a warm grey ground while unread, book on white once read),
// the sent date, the expiry line when the message expires, and a dark row with white text over the
// message's "background" picture. In the inbox's edit mode a check box shows at the left edge and
// every change of it goes to the delegate.
//
// There is no solver: layoutSubviews places every view from the named constraints' constants.
#include "platform/foundation/DateFormatter.h"
#include "platform/services/InboxMessage.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform

class HVMessageCell;

class HVMessageCellDelegate {
public:
    virtual ~HVMessageCellDelegate() = default;
    virtual void updateCellSelectionStatus(HVMessageCell& cell) = 0;
};

class HVMessageCell : public platform::TableViewCell {
public:
    static constexpr const char* kNibName = "HVMessageCell";
    static constexpr const char* kReuseIdentifier = "MessageCell";
    static constexpr const char* kCheckOffImage = "checkbox_off";
    static constexpr const char* kCheckOnImage = "checkbox_on";
    static constexpr const char* kDateFormat = "MM/dd/yy";
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 104;
    static constexpr double kOffset = 42;
    static constexpr double kTypeTitleHeight = 21;
    static constexpr double kExpiringHeight = 25;
    // Edit mode pulls the bar and the picture left by the offset over one of these.
    static constexpr double kShortScreenHeight = 568;
    static constexpr double kShortScreenDivisor = 1.32;
    static constexpr double kTallScreenDivisor = 1.1;

    // Registers the nib unless one of that name is registered already.
    static void registerNib();
    // The row as its nib makes it (initWithCoder: has run).
    static std::shared_ptr<HVMessageCell> create();
    HVMessageCell();
    std::string className() const override { return "HVMessageCell"; }

    void loadMessage(const platform::InboxMessage& message);

    bool isChecked() const;
    void setIsChecked(bool checked);
    bool isMultiEditing() const { return m_isMultiEditing; }
    void setIsMultiEditing(bool multiEditing);
    // The check box's action.
    void buttonSelected();

    const std::string& cellID() const { return m_cellID; }
    float offset() const { return m_offset; }
    std::shared_ptr<HVMessageCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVMessageCellDelegate> delegate) { m_delegate = std::move(delegate); }

    // Outlets.
    const std::shared_ptr<platform::View>& typeHighlightView() const { return m_typeHighlightView; }
    const std::shared_ptr<platform::Label>& typeTitleLabel() const { return m_typeTitleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& typeTitleLabelHeightConstraint() const {
        return m_typeTitleLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ImageView>& backgroundImageView() const { return m_backgroundImageView; }
    const std::shared_ptr<platform::View>& expiringView() const { return m_expiringView; }
    const std::shared_ptr<platform::LayoutConstraint>& expiringViewHeightConstraint() const {
        return m_expiringViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& expiringLabel() const { return m_expiringLabel; }
    const std::shared_ptr<platform::Label>& sentDateLabel() const { return m_sentDateLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& typeHighlightViewLeadingConstraint() const {
        return m_typeHighlightViewLeadingConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& backgroundImageViewLeadingConstraint() const {
        return m_backgroundImageViewLeadingConstraint;
    }
    const std::shared_ptr<platform::Button>& checkBtn() const { return m_checkBtn; }

    void layoutSubviews() override;

private:
    void buildViews();
    void placeViews();
    bool showsCheckBox() const;
    void loadBackgroundImage(const std::string& url);

    std::shared_ptr<platform::View> m_typeHighlightView;
    std::shared_ptr<platform::Label> m_typeTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_typeTitleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::ImageView> m_backgroundImageView;
    std::shared_ptr<platform::View> m_expiringView;
    std::shared_ptr<platform::Label> m_expiringCaption;
    std::shared_ptr<platform::LayoutConstraint> m_expiringViewHeightConstraint;
    std::shared_ptr<platform::Label> m_expiringLabel;
    std::shared_ptr<platform::Label> m_sentDateLabel;
    std::shared_ptr<platform::LayoutConstraint> m_typeHighlightViewLeadingConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_backgroundImageViewLeadingConstraint;
    std::shared_ptr<platform::Button> m_checkBtn;

    std::string m_cellID;
    std::weak_ptr<HVMessageCellDelegate> m_delegate;
    bool m_isMultiEditing = false;
    bool m_loadsBackground = false;
    float m_offset = static_cast<float>(kOffset);
    platform::DateFormatter m_dateFormatter;
};
