/*
 * Checks three engine-side files written from a project. The first is the job file text, with
 * blanks in paths replaced by stars. The second is the engine Config.ini, copied from the program
 * folder into the user settings folder and edited there. The third is the tool file, whose write
 * errors must surface as FileError. Each test runs in the scratch folders set up by ProjectTest.
 */
#include "project_fixture.h"

#include "project/EngineConfig.h"
#include "project/JobFile.h"
#include "project/ToolFile.h"

#include "common/Errors.h"

using namespace talvora;

TEST_F(ProjectTest, JobFileGivesBlanksAsStars)
{
    // Every line ends in CRLF, and each blank in the folder and file names becomes "*", including
    // in the derived .nc, .stp, LOG, DOC and RVP names.
    EXPECT_EQ(TextoTrabajo("/home/ana/mis piezas/eje 1.prj"), "Project File: eje*1.job [Format 3.01 rev.26/3/97]\r\n"
                                                              "       JOB_Type: 0\r\n"
                                                              "+  NC_file #1 /home/ana/mis*piezas/eje*1.nc\r\n"
                                                              "         Setup: /home/ana/mis*piezas/eje*1.stp\r\n"
                                                              "        Stamps: 0 0 0 0\r\n"
                                                              "\r\n"
                                                              "LOG File: eje*1.LOG\r\n"
                                                              "DOC File: eje*1.DOC\r\n"
                                                              "RVP File: eje*1.RVP\r\n");
    try {
        // An empty project path is rejected with error number 58 instead of writing a file.
        EscribirTrabajo("");
        FAIL();
    } catch (const NumberedError& error) {
        EXPECT_EQ(error.number(), 58);
    }
    EscribirTrabajo((dir / "p.prj").string());
    EXPECT_EQ(slurp(dir / "p.job"), TextoTrabajo((dir / "p.prj").string()));
}

TEST_F(ProjectTest, EngineConfigurationIsTheUsersCopyRewrittenInPlace)
{
    // The lower-case, indented " jobspath" key shows that keys are matched without regard to case
    // or leading blanks. The line is rewritten as "JobsPath = " with the new value.
    const std::string shipped = "LibPath = x\r\n jobspath = old\r\nLanguage = English\r\n";
    write(programDir / "System" / "Config.ini", shipped);
    const auto shippedTime = std::filesystem::last_write_time(programDir / "System" / "Config.ini");
    FijarRutaTrabajos("/home/ana/mis piezas");
    FijarIdiomaMotor("Espanol Basico");
    const std::filesystem::path own = userDir / "talvora" / "System" / "Config.ini";
    EXPECT_EQ(ficheroConfiguracionMotor(), own);
    EXPECT_EQ(slurp(own), "LibPath = x\r\nJobsPath = /home/ana/mis*piezas\r\nLanguage = Espanol Basico\r\n");
    EXPECT_EQ(LeerIdiomaMotor(), "Espanol Basico");
    // Only Config.ini is written; no Config.txt appears beside it.
    EXPECT_FALSE(std::filesystem::exists(own.parent_path() / "Config.txt"));
    // The shared program folder is left as it was shipped.
    EXPECT_EQ(slurp(programDir / "System" / "Config.ini"), shipped);
    EXPECT_EQ(std::filesystem::last_write_time(programDir / "System" / "Config.ini"), shippedTime);
    // Without a shipped copy there is nothing to start from.
    std::filesystem::remove(own);
    std::filesystem::remove(programDir / "System" / "Config.ini");
    // With neither the user's copy nor the shipped one present, setting the jobs path throws
    // FileError.
    EXPECT_THROW(FijarRutaTrabajos("/x"), FileError);
}

// A full disk (the tool file is a link to /dev/full) is an error that names the file and the reason.
TEST_F(ProjectTest, ToolFileThatCannotBeWrittenRaisesAFileError)
{
    const std::filesystem::path tools = dir / "p.tol";
    // Every write to /dev/full fails with ENOSPC, so the error text must carry the system reason.
    std::filesystem::create_symlink("/dev/full", tools);
    write(dir / "p.stp", "[TOOLS]\r\nTool=T1.1 Type=FLAT D=10 \r\n");
    const DescribirInserto noEngine = [](const RegistroInserto&) { return std::optional<std::string>(); };
    try {
        EscribirFicheroHerramientas(dir / "p.stp", tools, noEngine);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), tools);
        EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos) << error.what();
    }
}
