// The bundled examples written by the project model, compared byte for byte with reviewed files.
#include "GoldenFile.h"
#include "project_fixture.h"

#include "project/EngineConfig.h"
#include "project/JobFile.h"
#include "project/TPRJ.h"

#include "common/Paths.h"

using namespace talvora;
namespace fs = std::filesystem;

namespace {

// The scratch folder differs from machine to machine; golden files name it @DIR@.
void expectGolden(const fs::path& produced, const fs::path& scratch, const std::string& goldenName)
{
    const fs::path golden = fs::path(TALVORA_TEST_DATA) / "golden" / goldenName;
    EXPECT_TRUE(talvora::test::GoldenFile(golden).replacing(scratch.string(), "@DIR@").matches(slurp(produced)));
}

} // namespace

struct Example {
    const char* folder;
    const char* name;
    const char* golden;
};

class GoldenTest : public ProjectTest, public ::testing::WithParamInterface<Example> {};

TEST_P(GoldenTest, SaveSetupJobAndMachineFilesAreByteExactAndStable)
{
    const Example example = GetParam();
    const fs::path source = copyExample(example.folder, example.name);
    const fs::path machineFile = source.parent_path() / "maquina.mch";
    write(machineFile, "");

    TPRJ project;
    project.Cargar(source);
    project.Maquina.Maquina = machineFile.string();
    const fs::path saved = source.parent_path() / "copia" / (std::string(example.name) + ".prj");
    fs::create_directories(saved.parent_path());
    project.Guardar(saved);
    expectGolden(saved, dir, std::string(example.golden) + ".prj");
    EXPECT_EQ(slurp(machineFile), project.TextoMaquina());
    // The companion files travel with a save under a new name.
    EXPECT_EQ(slurp(withExtension(saved, ".nc")), slurp(withExtension(source, ".nc")));
    EXPECT_EQ(slurp(withExtension(saved, ".txt")), slurp(withExtension(source, ".txt")));

    // Loaded again and saved, the project writes the same bytes.
    TPRJ reloaded;
    reloaded.Cargar(saved);
    const fs::path again = source.parent_path() / "again.prj";
    reloaded.Guardar(again);
    EXPECT_EQ(slurp(again), slurp(saved));

    reloaded.EscribirSetup(saved);
    expectGolden(withExtension(saved, ".stp"), dir, std::string(example.golden) + ".stp");
    expectGolden(machineFile, dir, std::string(example.golden) + ".mch");
}

INSTANTIATE_TEST_SUITE_P(Examples, GoldenTest,
                         ::testing::Values(Example{"Torno", "EjeTorno", "lathe"},
                                           Example{"Fresa", "PlacaFresa", "mill"}),
                         [](const auto& info) { return std::string(info.param.golden); });
