// The Debian package as dpkg sees it: its control fields, what it would put on the system,
// and whether the names in its desktop files lead to the files it holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "deb_package.h"
#include "harness/temp_dir.h"

namespace packaging {
namespace {

const std::string kAppId = "io.github.tovan.Tovan";
constexpr int kIconSizes[] = {48, 128, 256};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string IconPath(int size) {
  const std::string n = std::to_string(size);
  return "usr/share/icons/hicolor/" + n + "x" + n + "/apps/" + kAppId + ".png";
}

// "libc6 (>= 2.34), libsdl2-2.0-0 (>= 2.0.12) | foo" -> {"libc6", "libsdl2-2.0-0", "foo"}
std::set<std::string> PackageNames(const std::string& depends) {
  std::set<std::string> names;
  std::string name;
  bool in_version = false;
  for (char c : depends + ",") {
    if (c == '(') in_version = true;
    if (c == ')') in_version = false;
    if (in_version || c == ' ' || c == '(' || c == ')') continue;
    if (c == ',' || c == '|') {
      if (!name.empty()) names.insert(name);
      name.clear();
    } else {
      name += c;
    }
  }
  return names;
}

class PackageTest : public ::testing::Test {
 protected:
  PackageTest() : deb_(TOVAN_DEB_DIR) {}
  DebPackage deb_;
};

TEST_F(PackageTest, IsTovanForThisArchitectureAtTheProjectsVersion) {
  std::string architecture;
  ASSERT_EQ(RunShell("dpkg --print-architecture", &architecture), 0) << architecture;
  architecture.erase(architecture.find_last_not_of('\n') + 1);
  EXPECT_EQ(deb_.Field("Package"), "tovan");
  EXPECT_EQ(deb_.Field("Version"), TOVAN_VERSION);
  EXPECT_EQ(deb_.Field("Architecture"), architecture);
  EXPECT_FALSE(deb_.Field("Maintainer").empty());
  EXPECT_FALSE(deb_.Field("Description").empty());
}

TEST_F(PackageTest, DependsOnWhatThePlayerLinksAndNothingTheRendererOrTestsNeed) {
  const std::string depends = deb_.Field("Depends");
  const std::set<std::string> names = PackageNames(depends);
  // Found by dpkg-shlibdeps in the player's own dynamic section.
  for (const char* needed :
       {"libsdl2-2.0-0", "libjpeg62-turbo", "libx11-6", "libx11-xcb1", "libxcb-shm0", "libwayland-client0", "libc6"}) {
    EXPECT_TRUE(names.contains(needed)) << needed << " missing from: " << depends;
  }
  const char* const kNotNeeded[] = {
      "libturbojpeg0",  // libjpeg-turbo's other interface, which the player does not use
      "zlib1g",         // the slide renderer's PNG writer
      "libxtst6",       // the e2e harness
      "libgtest-dev",   // the tests
      "libstdc++6",     // the C++ runtime, linked into the player
  };
  for (const char* name : kNotNeeded) EXPECT_FALSE(names.contains(name)) << name << " in: " << depends;
  for (const std::string& name : names) EXPECT_FALSE(name.ends_with("-dev")) << name;
}

TEST_F(PackageTest, HoldsThePlayerItsManualDesktopFilesIconsAndDocsOnly) {
  std::map<std::string, std::string> expected = {
      {"usr/bin/tovan", "-rwxr-xr-x"},
      {"usr/share/man/man1/tovan.1.gz", "-rw-r--r--"},
      {"usr/share/applications/" + kAppId + ".desktop", "-rw-r--r--"},
      {"usr/share/metainfo/" + kAppId + ".metainfo.xml", "-rw-r--r--"},
      {"usr/share/doc/tovan/copyright", "-rw-r--r--"},
      {"usr/share/doc/tovan/changelog.gz", "-rw-r--r--"},
  };
  for (int size : kIconSizes) expected[IconPath(size)] = "-rw-r--r--";

  std::map<std::string, std::string> files;
  std::vector<std::string> directories;
  for (const Entry& entry : deb_.Contents()) {
    EXPECT_EQ(entry.owner, "root/root") << entry.path;
    if (entry.mode.starts_with("d")) {
      directories.push_back(entry.path);
    } else {
      files[entry.path] = entry.mode;
    }
  }
  EXPECT_EQ(files, expected);
  // Directories only on the way to those files: no empty lib/ or include/ left by a stray
  // install rule.
  for (const std::string& dir : directories) {
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const auto& file) {
      return file.first.starts_with(dir + "/");
    })) << dir;
  }
}

// What `apt-get install ./tovan_*.deb` asks of the system, checked without installing: the
// runtime libraries of this Debian release, which the test packages bring, meet every
// version that dpkg-shlibdeps wrote down.
TEST_F(PackageTest, DependsAreMetByThisSystemsPackages) {
  const std::string depends = deb_.Field("Depends");
  ASSERT_FALSE(depends.empty());
  std::string plan;
  EXPECT_EQ(RunShell("apt-get satisfy --simulate " + Quoted(depends), &plan), 0) << plan;
  EXPECT_NE(plan.find(" 0 newly installed"), std::string::npos) << plan;
}

// Debian's own judge of packages: no error and no warning (its informational tags may stay).
TEST_F(PackageTest, PassesLintian) {
  std::string report;
  EXPECT_EQ(RunShell("lintian --fail-on error,warning " + Quoted(deb_.path()), &report), 0) << report;
}

// The package unpacked once for the tests that read its files.
class UnpackedTest : public PackageTest {
 protected:
  static void SetUpTestSuite() {
    root_ = new e2e::TempDir;
    std::string err;
    if (!DebPackage(TOVAN_DEB_DIR).ExtractTo(root_->path(), &err)) FAIL() << err;
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  static std::string Installed(const std::string& path) { return root_->path() + "/" + path; }

 private:
  static e2e::TempDir* root_;
};
e2e::TempDir* UnpackedTest::root_ = nullptr;

TEST_F(UnpackedTest, IconsAreTheCommittedRenderingsEachAtItsOwnSize) {
  for (int size : kIconSizes) {
    const std::string committed =
        ReadFile(std::string(TOVAN_SOURCE_DIR) + "/packaging/icons/" + std::to_string(size) + ".png");
    ASSERT_FALSE(committed.empty()) << size;
    EXPECT_TRUE(ReadFile(Installed(IconPath(size))) == committed) << IconPath(size);
  }
}

// The value of the first `key=` line of a desktop entry.
std::string DesktopKey(const std::string& entry, const std::string& key) {
  std::istringstream lines(entry);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  }
  return "";
}

// The text of the first <tag ...>text</tag> in an XML document.
std::string XmlText(const std::string& xml, const std::string& tag) {
  const std::size_t open = xml.find("<" + tag);
  if (open == std::string::npos) return "";
  const std::size_t start = xml.find('>', open) + 1;
  return xml.substr(start, xml.find("</" + tag + ">", start) - start);
}

bool Executable(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode) && (s.st_mode & S_IXOTH);
}

TEST_F(UnpackedTest, DesktopFilesNameTheBinaryAndIconsThePackageHolds) {
  const std::string desktop_name = kAppId + ".desktop";
  const std::string entry = ReadFile(Installed("usr/share/applications/" + desktop_name));
  const std::string metainfo = ReadFile(Installed("usr/share/metainfo/" + kAppId + ".metainfo.xml"));
  ASSERT_FALSE(entry.empty());
  ASSERT_FALSE(metainfo.empty());

  // A menu starts Exec= from PATH, where /usr/bin is; it looks Icon= up in the hicolor theme.
  const std::string exec = DesktopKey(entry, "Exec");
  EXPECT_TRUE(Executable(Installed("usr/bin/" + exec.substr(0, exec.find(' '))))) << "Exec=" << exec;
  const std::string icon = DesktopKey(entry, "Icon");
  for (int size : kIconSizes) {
    const std::string n = std::to_string(size);
    EXPECT_TRUE(std::filesystem::exists(Installed("usr/share/icons/hicolor/" + n + "x" + n + "/apps/" + icon + ".png")))
        << "Icon=" << icon << " at " << n;
  }
  // Software centres join the metainfo to the desktop entry by these names.
  EXPECT_EQ(XmlText(metainfo, "id"), kAppId);
  EXPECT_EQ(XmlText(metainfo, "launchable"), desktop_name);
  EXPECT_TRUE(Executable(Installed("usr/bin/" + XmlText(metainfo, "binary"))))
      << "<binary>" << XmlText(metainfo, "binary");
}

}  // namespace
}  // namespace packaging
