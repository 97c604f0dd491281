#pragma once
// The fixture of the rows about the page alone: the behaviour suite's fixture with the
// browser's driver linked in, and what those rows need of it: the tab, the slide area's box,
// the page's own keys, views of other sizes.

#include <string>

#include "behaviour_test.h"
#include "web_driver.h"

namespace web {

using e2e::kBlank;
using e2e::kStoppedPeriod;
using e2e::Slot;

// The exact caption, every blank counted.
inline const std::string kCaption = std::string("Tovan") + std::string(3, ' ') +
                                    "ShortStroke(Bore:100,Stroke:38)ForHighRevs" + std::string(4, ' ') +
                                    "No detailed design, just the general idea" + std::string(16, ' ') +
                                    "Use: SpaceBar + - / * mouse , ." + std::string(6, ' ') + "ESC to Quit";

class WebTest : public e2e::BehaviourTest {
 protected:
  WebTest() : web_(static_cast<WebDriver&>(driver())) {}

  // For a row in a view of another size (call it in the constructor).
  void UseView(int width, int height) { web_.UseView(width, height); }

  Tab& page() { return web_.page(); }
  Box SlideArea() const { return web_.SlideArea(); }

  WebDriver& web_;
};

}  // namespace web
