#include "platform/wayland/wayland_desktop.h"

#include <SDL.h>
#include <SDL_vulkan.h>

#include <cstring>

namespace {

// Vulkan's own layout of an extension's name and version (vulkan_core.h), without its headers.
struct ExtensionProperties {
  char extensionName[256];
  std::uint32_t specVersion;
};
constexpr std::int32_t kVkSuccess = 0;
constexpr std::int32_t kVkIncomplete = 5;

// The extensions SDL wants of a Vulkan loader before it makes a Vulkan window on Wayland.
std::int32_t EnumerateInstanceExtensionProperties(const char* layer, std::uint32_t* count,
                                                  ExtensionProperties* properties) {
  static const ExtensionProperties kOffered[] = {{"VK_KHR_surface", 25}, {"VK_KHR_wayland_surface", 6}};
  constexpr std::uint32_t kOfferedCount = sizeof kOffered / sizeof kOffered[0];
  if (layer != nullptr) {
    *count = 0;
    return kVkSuccess;
  }
  if (properties == nullptr) {
    *count = kOfferedCount;
    return kVkSuccess;
  }
  const std::uint32_t given = *count < kOfferedCount ? *count : kOfferedCount;
  std::memcpy(properties, kOffered, given * sizeof kOffered[0]);
  *count = given;
  return given < kOfferedCount ? kVkIncomplete : kVkSuccess;
}

}  // namespace

// The program's answer to SDL as a Vulkan loader: found by name among the program's own
// exported symbols (the build exports it), knowing the one function SDL asks for.
extern "C" __attribute__((visibility("default"))) void* vkGetInstanceProcAddr(void* instance, const char* name) {
  if (instance == nullptr && name != nullptr && std::strcmp(name, "vkEnumerateInstanceExtensionProperties") == 0) {
    return reinterpret_cast<void*>(&EnumerateInstanceExtensionProperties);
  }
  return nullptr;
}

namespace tovan {

std::uint32_t WaylandWindowFlags() {
  std::uint32_t flags = SDL_WINDOW_ALLOW_HIGHDPI;
  // "": the program itself, to the dynamic loader. Where it does not export the symbol (a
  // test program), SDL falls back to EGL, as it would anyway.
  if (SDL_Vulkan_LoadLibrary("") == 0) flags |= SDL_WINDOW_VULKAN;
  return flags;
}

void FixWaylandWindowSize(SDL_Window* window) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_SetWindowMinimumSize(window, width, height);  // a window that is not resizable: its size is the most too
}

}  // namespace tovan
