#include "harness/slide_matcher.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace e2e {
namespace {

// Every 6th pixel both ways: enough to see any part that one slide adds to the last one,
// and a full-area comparison with 25 pictures still costs only a millisecond.
constexpr int kGridStep = 6;

// Bands are tried at this height first (a ninth of the 736 rows: a capture of some 400 KB),
// at every grid row, and doubled while the best of them tells some two pictures apart by
// less than kTellingDistance; the whole area serves when no band does.
constexpr int kFirstBandRows = 84;
constexpr double kTellingDistance = 3.0;

// A picture shown faithfully differs from its slide only by conversion noise.
constexpr double kMaxMatchDistance = 6.0;
// The runner-up must be this much further off, both as a factor and in absolute terms.
constexpr double kMinRunnerUpFactor = 3.0;
constexpr double kMinRunnerUpGap = 0.25;

double Distance(const unsigned char* a, const unsigned char* b, std::size_t count) {
  long sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += std::abs(a[i] - b[i]);
  return count == 0 ? 0 : static_cast<double>(sum) / static_cast<double>(count);
}

}  // namespace

SlideMatcher::SlideMatcher(const std::vector<Image>& references, int width, int height)
    : width_(width), height_(height), region_{0, 0, width, height} {
  std::vector<std::vector<unsigned char>> full;
  for (const Image& reference : references) full.push_back(Samples(reference, 0, 0, height));
  full.push_back(Samples(Image(width, height), 0, 0, height));  // all black: blank
  ChooseRegion(full);
  for (const Image& reference : references) {
    references_.push_back(Samples(reference, 0, region_.y, region_.height));
  }
  references_.push_back(Samples(Image(width, height), 0, region_.y, region_.height));
}

std::vector<unsigned char> SlideMatcher::Samples(const Image& image, int image_top, int top, int rows) const {
  // Grid rows and columns sit at kGridStep/2 + i * kGridStep of the whole area, wherever the
  // band starts, so a band's samples are a slice of the whole area's.
  std::vector<unsigned char> samples;
  const int first = kGridStep / 2 + (std::max(0, top - kGridStep / 2) + kGridStep - 1) / kGridStep * kGridStep;
  for (int y = first; y < top + rows && y < height_; y += kGridStep) {
    for (int x = kGridStep / 2; x < width_; x += kGridStep) {
      const std::uint8_t* pixel = image.Pixel(x, y - image_top);
      samples.insert(samples.end(), pixel, pixel + 3);
    }
  }
  return samples;
}

void SlideMatcher::ChooseRegion(const std::vector<std::vector<unsigned char>>& full) {
  const std::size_t row_bytes = static_cast<std::size_t>((width_ - kGridStep / 2 + kGridStep - 1) / kGridStep) * 3;
  const int grid_rows = static_cast<int>(full[0].size() / row_bytes);
  // distance[pair][row]: the distance of two pictures on one grid row.
  std::vector<std::vector<double>> distance;
  for (std::size_t i = 0; i < full.size(); ++i) {
    for (std::size_t j = i + 1; j < full.size(); ++j) {
      std::vector<double> rows(grid_rows);
      for (int r = 0; r < grid_rows; ++r) {
        rows[r] = Distance(full[i].data() + r * row_bytes, full[j].data() + r * row_bytes, row_bytes);
      }
      distance.push_back(std::move(rows));
    }
  }
  auto smallest_over = [&](int first_row, int count) {
    double smallest = std::numeric_limits<double>::infinity();
    for (const std::vector<double>& rows : distance) {
      double sum = 0;
      for (int r = first_row; r < first_row + count; ++r) sum += rows[r];
      smallest = std::min(smallest, sum / count);
    }
    return smallest;
  };
  for (int band = kFirstBandRows / kGridStep; band < grid_rows; band *= 2) {
    int best_first = 0;
    double best = -1;
    for (int first = 0; first + band <= grid_rows; ++first) {
      const double smallest = smallest_over(first, band);
      if (smallest > best) {
        best = smallest;
        best_first = first;
      }
    }
    if (best >= kTellingDistance) {
      region_ = ScreenRect{0, best_first * kGridStep, width_, band * kGridStep};
      smallest_distance_ = best;
      return;
    }
  }
  region_ = ScreenRect{0, 0, width_, height_};
  smallest_distance_ = smallest_over(0, grid_rows);
}

int SlideMatcher::Identify(const Image& shot) const {
  const std::vector<unsigned char> samples = Samples(shot, region_.y, region_.y, region_.height);
  int best = kUnknown;
  double best_distance = std::numeric_limits<double>::infinity();
  double second_distance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < references_.size(); ++i) {
    const double distance = Distance(samples.data(), references_[i].data(), samples.size());
    if (distance < best_distance) {
      second_distance = best_distance;
      best_distance = distance;
      best = i + 1 == references_.size() ? kBlank : static_cast<int>(i);
    } else if (distance < second_distance) {
      second_distance = distance;
    }
  }
  const bool clear = best_distance <= kMaxMatchDistance && second_distance >= best_distance * kMinRunnerUpFactor &&
                     second_distance - best_distance >= kMinRunnerUpGap;
  return clear ? best : kUnknown;
}

}  // namespace e2e
