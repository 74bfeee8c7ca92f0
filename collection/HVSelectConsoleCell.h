/*
 * Declares the console row cell and the interface it reports taps through. The owner gives each
 * cell a weak delegate and, through loadConsoleName, the index path to report. The two bools hold
 * the tick and primary state that the button handlers branch on, and public setters let the owner
 * change that state and look without any callback. Accessors hand out the subviews for inspection
 * or styling.
 */
#pragma once
// One console of the CONSOLES screen (nib "HVSelectConsoleCell", reuse identifier "SelectConsoleCell"):
// a tick box for owned, the name (red when ticked, grey otherwise) and a marker for the primary
// console. Its two buttons tell the delegate with the row's index path.
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// The cell calls these only after it has already updated its own look, passing the index path from
// its last loadConsoleName.
class HVSelectConsoleCellDelegate {
public:
    virtual ~HVSelectConsoleCellDelegate() = default;
    virtual void consoleSelected(const platform::IndexPath& indexPath) = 0;
    virtual void consoleUnselected(const platform::IndexPath& indexPath) = 0;
    virtual void primaryConsoleSelected(const platform::IndexPath& indexPath) = 0;
    virtual void primaryConsoleUnselected(const platform::IndexPath& indexPath) = 0;
};

class HVSelectConsoleCell : public platform::TableViewCell {
public:
    static constexpr const char* kNibName = "HVSelectConsoleCell";
    static constexpr const char* kReuseIdentifier = "SelectConsoleCell";
    // Only the starting frame height; layout follows the real bounds.
    static constexpr double kHeight = 52;
    static constexpr int kFirstRowOnlyTag = 3;

    static void registerNib();
    HVSelectConsoleCell();
    std::string className() const override { return "HVSelectConsoleCell"; }

    void loadConsoleName(const std::string& name, const platform::IndexPath& indexPath);
    // These four set look and flag together and never call the delegate, so the owner can bring
    // rows into line without getting callbacks back.
    void selectedConsole();
    void unselectedConsole();
    void selectedPrimaryConsole();
    void unselectedPrimaryConsole();
    void showTopDividerView();
    void hideTopDividerView();

    // The buttons.
    void onSelectConsoleAction();
    void onPrimaryConsoleAction();

    bool isConsoleSelected() const { return m_isConsoleSelected; }
    bool isPrimaryConsole() const { return m_isPrimaryConsole; }
    const platform::IndexPath& indexPath() const { return m_indexPath; }
    // Held weakly; once the delegate is gone, both buttons stop changing the row.
    void setDelegate(std::weak_ptr<HVSelectConsoleCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    const std::shared_ptr<platform::Label>& consoleLabel() const { return m_consoleLabel; }
    const std::shared_ptr<platform::ImageView>& checkBoxImageView() const { return m_checkBoxImageView; }
    const std::shared_ptr<platform::ImageView>& primaryConsoleImageView() const {
        return m_primaryConsoleImageView;
    }
    const std::shared_ptr<platform::View>& topDividerView() const { return m_topDividerView; }
    const std::shared_ptr<platform::Button>& selectConsoleButton() const { return m_selectButton; }
    const std::shared_ptr<platform::Button>& primaryConsoleButton() const { return m_primaryButton; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> m_consoleLabel;
    std::shared_ptr<platform::ImageView> m_checkBoxImageView;
    std::shared_ptr<platform::ImageView> m_primaryConsoleImageView;
    std::shared_ptr<platform::Label> m_primaryCaption;
    std::shared_ptr<platform::View> m_topDividerView;
    std::shared_ptr<platform::Button> m_selectButton;
    std::shared_ptr<platform::Button> m_primaryButton;
    bool m_isConsoleSelected = false;
    bool m_isPrimaryConsole = false;
    // Copied in by loadConsoleName and reported unchanged by every delegate call until the next
    // load.
    platform::IndexPath m_indexPath;
    std::weak_ptr<HVSelectConsoleCellDelegate> m_delegate;
};
