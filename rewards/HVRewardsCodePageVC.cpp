/*
 * Gives the code pages a shared way to open and to measure. open titles the page, loads its views
 * and then calls fill, so fill finds what loadView and buildNibViews made. loadView makes the root
 * and the scroll view and lets the page build into the scroll view before adding it; each later
 * layout resizes the scroll view to the root's bounds.
 */
#include "rewards/HVRewardsCodePageVC.h"

#include "rewards/HVRewardsStyle.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <limits>

namespace style = rewardsstyle;

void HVRewardsCodePageVC::open(const char* title) {
    setTitle(title);
    navigationItem().setTitle(title);
    view();
    fill();
}

void HVRewardsCodePageVC::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(style::offWhite());
    setView(root);
    m_mainScrollView = std::make_shared<platform::ScrollView>(view()->bounds());
    m_mainScrollView->setAlwaysBounceVertical(true);
    buildNibViews();
    root->addSubview(m_mainScrollView);
}

void HVRewardsCodePageVC::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    m_mainScrollView->setFrame(view()->bounds());
}

// With the height unbounded, only the width breaks lines; for example, text measuring 37.5 points
// gives 38.5.
double HVRewardsCodePageVC::measuredHeight(const platform::Label& label, platform::LineBreakMode mode) {
    // In the label's own face: a title drawn bold and measured in the book face would be cut.
    return platform::TextLayout::measure(label.text(), label.font(),
                                         {label.frame().width(), std::numeric_limits<double>::max()}, mode)
               .height +
           1;
}

void HVRewardsCodePageVC::drawCode(const std::string& code, platform::ImageView& picture,
                                   void (*draw)(const std::string&, platform::ImageView&)) {
    if (code.empty())
        picture.setImage(nullptr);
    else
        draw(code, picture);
}
