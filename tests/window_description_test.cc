/*
 * Pins the caption to its exact text, with the runs of 3, 4, 16 and 6 blanks given as counts.
 */
#include "description/window_description.h"

#include <gtest/gtest.h>

#include <string>

namespace tovan {
namespace {

TEST(WindowDescriptionTest, CaptionIsTheHelpLineWithEveryBlank) {
  const std::string expected = std::string("Tovan") + std::string(3, ' ') +
                               "ShortStroke(Bore:100,Stroke:38)ForHighRevs" + std::string(4, ' ') +
                               "No detailed design, just the general idea" + std::string(16, ' ') +
                               "Use: SpaceBar + - / * mouse , ." + std::string(6, ' ') + "ESC to Quit";
  EXPECT_EQ(std::string(kCaption), expected);
  // Adds up as 5 + 3 + 42 + 4 + 41 + 16 + 31 + 6 + 11.
  EXPECT_EQ(kCaption.size(), 159u);
}

}  // namespace
}  // namespace tovan
