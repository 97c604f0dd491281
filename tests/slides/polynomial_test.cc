/*
 * Checks the quartic and cubic solvers against polynomials expanded from known factors, so the
 * expected roots are exact. Both take the coefficients below a leading 1, highest power first, and
 * return the number of real roots written.
 */
#include "tools/polynomial.h"

#include <gtest/gtest.h>

namespace tovan::render {
namespace {

TEST(Polynomial, QuarticRootsFromFactoredForms) {
  struct Case {
    const char* name;
    double a, b, c, d;  // t^4 + a t^3 + b t^2 + c t + d
    std::vector<double> roots;
  };
  const Case cases[] = {
      {"(t-1)(t-2)(t-3)(t-4)", -10, 35, -50, 24, {1, 2, 3, 4}},
      {"(t^2-1)(t^2-4), no odd terms", 0, -5, 0, 4, {-2, -1, 1, 2}},
      {"(t^2+1)(t-3)(t+5), two complex", 2, -14, 2, -15, {-5, 3}},
      {"t^4 + 1, none real", 0, 0, 0, 1, {}},
      {"(t-100)(t-101)(t-250)(t-251), far from 0", -702, 173551, -17672850, 633775000, {100, 101, 250, 251}},
  };
  for (const Case& c : cases) {
    double roots[4];
    int n = SolveQuartic(c.a, c.b, c.c, c.d, roots);
    // The count must match before the loop indexes c.roots; the pairwise comparison then also
    // demands ascending order.
    ASSERT_EQ(n, static_cast<int>(c.roots.size())) << c.name;
    for (int k = 0; k < n; ++k) EXPECT_NEAR(roots[k], c.roots[k], 1e-6) << c.name;
  }
}

TEST(Polynomial, CubicFindsOneOrThreeRealRoots) {
  double roots[3];
  ASSERT_EQ(SolveCubic(-6, 11, -6, roots), 3);  // (t-1)(t-2)(t-3)
  EXPECT_NEAR(roots[0], 1, 1e-9);
  EXPECT_NEAR(roots[1], 2, 1e-9);
  EXPECT_NEAR(roots[2], 3, 1e-9);
  // The other two roots of t^3 - 8 are complex and must not be counted.
  ASSERT_EQ(SolveCubic(0, 0, -8, roots), 1);  // t^3 - 8
  EXPECT_NEAR(roots[0], 2, 1e-9);
}

}  // namespace
}  // namespace tovan::render
