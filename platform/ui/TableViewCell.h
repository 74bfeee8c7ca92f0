#pragma once
// A row of a table: a content view with the standard labels and image made on first use, an accessory,
// selection and highlight, and in editing the controls for deleting and reordering. Swiping shows the
// delete confirmation button at the right. The table gives it its separator lines (hairlines over the
// content, see TableView), inset by the cell's own separator inset when it has one.
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Button;
class ImageView;
class Label;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
public:
    static constexpr double kDeleteButtonWidth = 82;
    static constexpr double kEditingControlWidth = 38;
    static constexpr double kReorderControlWidth = 40;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});
    std::string className() const override { return "TableViewCell"; }

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(std::string identifier) { m_reuseIdentifier = std::move(identifier); }
    TableViewCellStyle style() const { return m_style; }
    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    const std::shared_ptr<Label>& textLabel();
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();

    TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type);
    const std::shared_ptr<View>& accessoryView() const { return m_accessoryView; }
    void setAccessoryView(std::shared_ptr<View> view);
    TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { m_selectionStyle = style; }
    const std::shared_ptr<View>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated);

    bool isEditing() const { return m_editing; }
    // Editing shows the delete control (left) and the reorder control (right) as asked, and moves the
    // content right by the delete control's width even where no control shows, so that a control the
    // row draws itself at its left edge (a check box) has room; `indents` false (the table's delegate
    // for this row) keeps the content where it is.
    virtual void setEditing(bool editing, bool animated);
    void setEditingControls(bool showsDelete, bool showsReorder, bool indents = true);
    // The row's own say in that indentation (on by default).
    bool shouldIndentWhileEditing() const { return m_shouldIndentWhileEditing; }
    void setShouldIndentWhileEditing(bool indents);
    // How far the content stands in from the left edge for the editing controls now.
    double editingIndentation() const;
    bool showingDeleteConfirmation() const { return static_cast<bool>(m_deleteButton); }
    void showDeleteConfirmation(const std::string& title);
    void hideDeleteConfirmation();
    std::shared_ptr<Button> deleteConfirmationButton() const { return m_deleteButton; }
    std::shared_ptr<Button> editingControl() const { return m_editingControl; }
    std::shared_ptr<View> reorderControl() const { return m_reorderControl; }

    // The left and right insets of the line under the row; none: the table's.
    const std::optional<EdgeInsets>& separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(std::optional<EdgeInsets> inset);
    // Set by the table: the lines' colour, the line under the row (none: no line) with its insets, and
    // whether a full-width line runs along the top (the first row of a grouped section).
    void setSeparators(const Color& color, std::optional<EdgeInsets> bottom, bool top);
    bool showsBottomSeparator() const { return m_bottomLineInset.has_value(); }
    bool showsTopSeparator() const { return m_topLine; }

    // Called before a cell is handed out again by dequeue.
    virtual void prepareForReuse();
    void layoutSubviews() override;

    // The table hooks these to hear its controls.
    void setDeleteHandler(std::function<void(TableViewCell&)> handler) { m_onDelete = std::move(handler); }
    void setEditingControlHandler(std::function<void(TableViewCell&)> handler) {
        m_onEditingControl = std::move(handler);
    }

private:
    void updateSelectionLook();
    void placeSeparators();
    std::string m_reuseIdentifier;
    TableViewCellStyle m_style;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<Label> m_textLabel;
    std::shared_ptr<Label> m_detailTextLabel;
    std::shared_ptr<ImageView> m_imageView;
    TableViewCellAccessoryType m_accessoryType = TableViewCellAccessoryType::None;
    std::shared_ptr<View> m_accessoryView;
    std::shared_ptr<View> m_standardAccessory;
    TableViewCellSelectionStyle m_selectionStyle = TableViewCellSelectionStyle::Default;
    std::shared_ptr<View> m_backgroundView;
    std::shared_ptr<View> m_selectedBackgroundView;
    std::shared_ptr<Button> m_deleteButton;
    std::shared_ptr<Button> m_editingControl;
    std::shared_ptr<View> m_reorderControl;
    std::optional<EdgeInsets> m_separatorInset;
    std::optional<EdgeInsets> m_bottomLineInset;
    bool m_topLine = false;
    Color m_separatorColor = Color::withWhite(0.8);
    std::shared_ptr<View> m_bottomSeparator;
    std::shared_ptr<View> m_topSeparator;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_editing = false;
    bool m_shouldIndentWhileEditing = true;
    bool m_indentsForTable = true;
    std::function<void(TableViewCell&)> m_onDelete;
    std::function<void(TableViewCell&)> m_onEditingControl;
};

} // namespace platform
