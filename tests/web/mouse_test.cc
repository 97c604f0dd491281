// The pointer over a slide area scaled down to fit a smaller view: the same place of the
// picture sets the same pace as at the area's own size (the behaviour suite's pointer_test.cc
// at that size).
#include "web_test.h"

namespace web {
namespace {

class SmallViewMouseTest : public WebTest {
 protected:
  SmallViewMouseTest() { UseView(700, 520); }
};

TEST_F(SmallViewMouseTest, PointerSetsThePaceAsAtTheAreasOwnSize) {
  ASSERT_LT(SlideArea().width, 700) << "precondition: the slide area is scaled down";
  ExpectPaceAtCorners();
}

}  // namespace
}  // namespace web
