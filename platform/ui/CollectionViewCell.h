/*
 * Declares a view that carries a reuse identifier, a content view built in the constructor, and
 * selected and highlighted flags. The flag setters and prepareForReuse are virtual, so subclasses
 * can restyle the cell on a change or when it is reused. The base setters only store the flag.
 */
#pragma once
// An item of a collection view: a content view, selection and highlight, reuse.
#include "platform/ui/View.h"

namespace platform {

class CollectionViewCell : public View {
public:
    explicit CollectionViewCell(std::string reuseIdentifier = {});
    std::string className() const override { return "CollectionViewCell"; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(std::string identifier) { m_reuseIdentifier = std::move(identifier); }
    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    bool isSelected() const { return m_selected; }
    // Only stores the flag; a subclass overrides this to change how the cell looks.
    virtual void setSelected(bool selected) { m_selected = selected; }
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    virtual void prepareForReuse();
    void layoutSubviews() override;

private:
    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace platform
