// A whole turning program (facing, profile with rounding and chamfer, arc, dwell, macro loop,
// subprogram with threading, reference return) against its reviewed work file.
#include "CalcFixture.h"

#include "GoldenFile.h"

namespace talvora::fanuc::test {
namespace {

TEST_F(CalcFixture, ShaftProgramGivesItsWorkFile)
{
    const fs::path golden = fs::path(TALVORA_TEST_DATA) / "golden";
    fs::copy_file(golden / "shaft.prj", folder / "P.prj", fs::copy_options::overwrite_existing);
    fs::copy_file(golden / "shaft.nc", folder / "P.nc", fs::copy_options::overwrite_existing);
    OriginTable origins{};
    ASSERT_EQ(calculateFile(folder / "P.nc", folder / "P.$$$", Dialect::Fanuc, origins), 0) << errors();
    EXPECT_TRUE(talvora::test::GoldenFile(golden / "shaft.$$$").matches(work()));
}

} // namespace
} // namespace talvora::fanuc::test
