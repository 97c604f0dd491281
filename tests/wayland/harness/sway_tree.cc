/*
 * Parses sway's JSON tree and copies one window's details out of it. FindWindow hands the root to
 * Find, which walks tiled and floating children depth first and stops at the first node that has
 * the pid and an app_id. Without a match, or with malformed JSON, the result is false and *window
 * is untouched.
 */
#include "harness/sway_tree.h"

#include <nlohmann/json.hpp>

namespace e2e {
namespace {

using nlohmann::json;

ScreenRect RectOf(const json& rect) {
  return ScreenRect{rect.value("x", 0), rect.value("y", 0), rect.value("width", 0), rect.value("height", 0)};
}

bool Find(const json& node, int pid, bool floating, SwayWindow* window) {
  if (node.value("pid", 0) == pid && node.contains("app_id")) {
    window->app_id = node["app_id"].is_string() ? node["app_id"].get<std::string>() : "";
    window->title = node.value("name", "");
    window->pid = pid;
    window->floating = floating;
    window->focused = node.value("focused", false);
    window->visible = node.value("visible", false);
    window->frame = RectOf(node.value("rect", json::object()));
    const ScreenRect inner = RectOf(node.value("window_rect", json::object()));
    // window_rect is relative to the frame: a frame at x 100 with inner x 2 puts the content at
    // 102.
    window->content = ScreenRect{window->frame.x + inner.x, window->frame.y + inner.y, inner.width, inner.height};
    const std::string border = node.value("border", "");
    // With none or csd the gap tested below must be 0, whatever width sway reports.
    const int border_width = border == "none" || border == "csd" ? 0 : node.value("current_border_width", 0);
    // Settled means that the space right of and below the content is just the border: frame width
    // 400, inner x 2 and inner width 396 leave 2, which fits a border of 2; an inner width of 380
    // leaves 18 and does not.
    window->settled = window->frame.width - inner.x - inner.width == border_width &&
                      window->frame.height - inner.y - inner.height == border_width;
    return true;
  }
  for (const char* list : {"nodes", "floating_nodes"}) {
    const auto children = node.find(list);
    if (children == node.end()) continue;
    for (const json& child : *children) {
      if (Find(child, pid, std::string(list) == "floating_nodes", window)) return true;
    }
  }
  return false;
}

}  // namespace

bool FindWindow(const std::string& tree_json, int pid, SwayWindow* window) {
  const json tree = json::parse(tree_json, nullptr, /*allow_exceptions=*/false);
  return !tree.is_discarded() && Find(tree, pid, false, window);
}

}  // namespace e2e
