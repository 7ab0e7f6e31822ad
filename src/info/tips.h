#pragma once
// The tips window's table and the order in which it walks it: the first
// tip is random, the buttons step to the previous or next one and wrap
// around at both ends.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lrv::info {

// One tip (UTF-8).
struct TAdvices {
  std::string Caption;
  std::string Text;
};

// The 21 tips; the e-mail address goes into tip 11.
std::vector<TAdvices> FillTips(std::string_view projectEmail);

// The buttons' tags are the directions: 1 previous, 2 next.
enum class TipDirection { Random = 0, Prior = 1, Next = 2 };

class TipsCursor {
 public:
  // Draws a uniformly random index in [0, count). Empty: a generator
  // seeded from the clock each time, as the window does.
  using RandomIndex = std::function<int(int count)>;

  explicit TipsCursor(std::vector<TAdvices> tips, RandomIndex random = {});

  // Moves CurrentTip and returns the tip to show.
  const TAdvices& ShowTip(TipDirection direction);
  int CurrentTip() const { return current_; }
  const std::vector<TAdvices>& Tips() const { return tips_; }

 private:
  std::vector<TAdvices> tips_;
  RandomIndex random_;
  int current_ = 0;
};

}  // namespace lrv::info
