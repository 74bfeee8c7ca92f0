/*
 * Checks the shared no-data overlay. Showing it, with or without text, lays it over a view's whole
 * bounds and on top of that view's subviews, with the given message or a default one; removing it
 * takes it off again. Showing it on another view moves it, leaving one copy. A keyboard leaving or
 * returning must not change its size while shown, nor move it once removed. The OverlayTest
 * tear-down removes it, so each test starts with it unshown.
 */
#include "OverlaysTestSupport.h"

#include "shell/widgets/HVNoDataViewNib.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using namespace platform;
using overlaytest::countOf;

namespace {

class NoDataViewTest : public overlaytest::OverlayTest {
protected:
    HVNoDataView& noData() { return *HVNoDataView::sharedInstance(); }
    // Reads the label's current text, which each show replaces.
    std::string shownText() { return noData().dataTextLabel()->text(); }
};

TEST_F(NoDataViewTest, ACustomTextThenTheDefaultTextInTheSameView) {
    auto view = addView(Rect(0, 64, 320, 455));
    view->addSubview(std::make_shared<View>(Rect(0, 0, 320, 44)));

    noData().showNoDataViewWithText(view, "No pre-orders yet.");
    EXPECT_EQ(shownText(), "No pre-orders yet.");
    EXPECT_TRUE(noData().isActive());
    // The frame is the view's bounds at origin (0, 0), not the view's window frame starting at y
    // 64.
    EXPECT_EQ(noData().frame(), Rect(0, 0, 320, 455));
    EXPECT_EQ(view->subviews().back().get(), &noData());

    // Something added since lies above it; showing again puts it back on top with the new text.
    view->addSubview(std::make_shared<View>(Rect(0, 0, 320, 44)));
    // Showing again in the same view raises it above the subview added since and swaps in the
    // default message, without adding it a second time.
    noData().showNoDataView(view);
    EXPECT_EQ(shownText(), "There is currently no data to display.");
    EXPECT_EQ(countOf(*view, &noData()), 1);
    EXPECT_EQ(view->subviews().back().get(), &noData());
    EXPECT_TRUE(noData().isActive());
}

TEST_F(NoDataViewTest, ItMovesBetweenViewsAndRemovalIsHarmlessWhenNothingIsShown) {
    auto first = addView(Rect(0, 0, 320, 568));
    auto second = addView(Rect(0, 100, 320, 200));
    noData().showNoDataViewWithText(first, "No stores found.");
    noData().showNoDataViewWithText(second, "No messages.");
    EXPECT_EQ(countOf(*first, &noData()), 0);
    EXPECT_EQ(countOf(*second, &noData()), 1);
    EXPECT_EQ(noData().frame(), Rect(0, 0, 320, 200));

    // The message stays inside the view; a short view shows the message alone.
    window->layoutIfNeeded();
    auto label = noData().dataTextLabel();
    // Converting the label's bounds into the second view's coordinates lets the checks hold it
    // within that view's 0 to 200 height.
    const Rect text = label->convertRectToView(label->bounds(), second.get());
    EXPECT_GE(text.minY(), 0);
    EXPECT_LE(text.maxY(), 200);
    EXPECT_GT(text.height(), 0);

    noData().removeNoDataView();
    // A second remove with nothing shown must change nothing.
    noData().removeNoDataView();
    EXPECT_FALSE(noData().isActive());
    EXPECT_EQ(noData().superview(), nullptr);
    EXPECT_EQ(countOf(*second, &noData()), 0);
}

TEST_F(NoDataViewTest, WhenTheKeyboardGoesItKeepsItsViewsSizeSoTheMessageStaysInPlace) {
    auto view = addView(Rect(0, 0, 320, 568));
    auto field = std::make_shared<TextField>(Rect(10, 30, 300, 30));
    view->addSubview(field);
    // Focusing the text field brings the keyboard up; the assertion makes sure it is up before the
    // overlay is shown.
    ASSERT_TRUE(field->becomeFirstResponder());
    advance(1);
    ASSERT_TRUE(Keyboard::shared().isVisible());

    noData().showNoDataViewWithText(view, "No results.");
    EXPECT_EQ(noData().frame().height(), 568);

    // The keyboard going leaves it the size of its view, at every step of the fifth of a second.
    field->resignFirstResponder();
    // Steps of 0, 0.1, 0.1 and 1 second sample the start, middle and end of a fifth-of-a-second
    // keyboard animation, then a time well after it.
    for (double step : {0.0, 0.1, 0.1, 1.0}) {
        advance(step);
        EXPECT_EQ(noData().presentationFrame(), Rect(0, 0, 320, 568)) << "after " << step << " s more";
    }
    EXPECT_EQ(noData().frame(), Rect(0, 0, 320, 568));
    window->layoutIfNeeded();
    auto label = noData().dataTextLabel();
    EXPECT_LE(label->convertRectToView(label->bounds(), view.get()).maxY(), 568);

    // The keyboard coming back gives it its view's size again.
    ASSERT_TRUE(field->becomeFirstResponder());
    // Waiting kKeyboardAnimationDuration lets the keyboard's return finish before both frames are
    // checked.
    advance(HVNoDataView::kKeyboardAnimationDuration);
    EXPECT_EQ(noData().frame(), Rect(0, 0, 320, 568));
    EXPECT_EQ(noData().presentationFrame(), Rect(0, 0, 320, 568));
    advance(1);

    // Not shown, it does not move.
    noData().removeNoDataView();
    // The frame is recorded once the overlay is removed and must be unchanged after the keyboard
    // leaves.
    const Rect before = noData().frame();
    field->resignFirstResponder();
    advance(1);
    EXPECT_EQ(noData().frame(), before);
}

TEST_F(NoDataViewTest, TheNibHoldsTheLabelInTheBrandFont) {
    HVNoDataViewNib::registerNib();
    auto content = std::dynamic_pointer_cast<HVNoDataViewNib>(
        SceneRegistry::shared().loadNib(HVNoDataViewNib::kNibName));
    ASSERT_NE(content, nullptr);
    // Checks the font name the nib sets, that the label's line count is 0, and that the glyph
    // image is loaded.
    EXPECT_EQ(content->dataTextLabel()->font().fontName(), "SolidoHV-Book");
    EXPECT_EQ(content->dataTextLabel()->numberOfLines(), 0);
    EXPECT_NE(content->glyphImageView()->image(), nullptr);
}

} // namespace
