// test_hardening.cpp: the program in the Debian package and in the tarball carries Debian's
// hardening: lintian finds no hardening tag at any level, and the binaries are bound at
// start-up, have a read-only relocation table, a stack protector and fortified calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ended_with.h"
#include "package_reading.h"

namespace {

namespace fs = std::filesystem;

TEST(HardeningTest, LintianFindsNoHardeningTagEvenAmongItsHints)
{
    const std::string out = ExpectToolOutput({LINTIAN_PATH, "--display-info", PackageFile(".deb")});
    EXPECT_EQ(out.find("hardening-"), std::string::npos) << out;
}

// Each package unpacked into a scratch directory, and where its program lies in it.
struct Unpacked {
    const char* package;
    std::vector<std::string> (*unpack)(const fs::path& into);
    const char* program;  // under the scratch directory
};

std::ostream& operator<<(std::ostream& out, const Unpacked& u)
{
    return out << u.package;
}

class HardenedProgramTest : public testing::TestWithParam<Unpacked> {
protected:
    const ScratchPath scratch{Scratch::directory, "package"};
};

TEST_P(HardenedProgramTest, IsBoundAtStartWithReadOnlyRelocationsStackProtectorAndFortify)
{
    ASSERT_FALSE(scratch.path.empty()) << "no scratch directory";
    ExpectToolOutput(GetParam().unpack(scratch.path));
    const std::string program = scratch.path / GetParam().program;
    ASSERT_TRUE(fs::is_regular_file(program)) << program;
    const std::string dynamic = ExpectToolOutput({READELF_PATH, "--dynamic", "--wide", program});
    EXPECT_NE(dynamic.find("BIND_NOW"), std::string::npos) << dynamic;
    const std::string segments = ExpectToolOutput({READELF_PATH, "--segments", "--wide", program});
    EXPECT_NE(segments.find("GNU_RELRO"), std::string::npos) << segments;
    const std::string symbols = ExpectToolOutput({READELF_PATH, "--dyn-syms", "--wide", program});
    EXPECT_NE(symbols.find("__stack_chk_fail"), std::string::npos) << symbols;
    EXPECT_NE(symbols.find("_chk@"), std::string::npos) << "no fortified call:\n" << symbols;
}

// The commands that unpack each package into a directory.
std::vector<std::string> UnpackDeb(const fs::path& into)
{
    return {DPKG_DEB_PATH, "-x", PackageFile(".deb"), into};
}

std::vector<std::string> UnpackTarball(const fs::path& into)
{
    return {TAR_PATH, "-xzf", PackageFile(".tar.gz"), "-C", into, "--strip-components=1"};
}

INSTANTIATE_TEST_SUITE_P(Packages, HardenedProgramTest,
                         testing::Values(Unpacked{"deb", UnpackDeb, "usr/bin/" PROJECT_NAME},
                                         Unpacked{"tarball", UnpackTarball, "bin/" PROJECT_NAME}),
                         [](const testing::TestParamInfo<Unpacked>& info) {
                             return std::string(info.param.package);
                         });

}  // namespace
