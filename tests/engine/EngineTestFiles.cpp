/*
 * Builds the files engine tests feed to the engine: a temporary folder that deletes itself, set-up
 * text, stream headers and tool records, and lathe insert text renumbered as tool-file lines.
 * JobFolder creates a unique directory under the system temp path on construction and removes it,
 * with everything written into it, on destruction. job() writes the set-up and stream beside a job
 * file that names them by the folder's absolute base path. insertRecords chains describeInsert,
 * renumberDescription and a per-line prefix, so a test can put an insert's lines into a lathe
 * stream.
 */
#include "EngineTestFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace talvora::engine::test {

JobFolder::JobFolder()
{
    // mkdtemp rewrites the trailing XXXXXX in place, so the buffer must be writable and end in
    // exactly those six characters; data() on a non-const string gives that buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    // Throwing here means no JobFolder ever exists with an empty dir_ for the destructor to
    // remove.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
}

JobFolder::~JobFolder()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path JobFolder::write(const std::string& name, const std::string& text) const
{
    auto file = dir_ / name;
    // Binary mode writes CR LF line ends unchanged; the temporary stream flushes and closes at the
    // end of the statement, before the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::filesystem::path JobFolder::job(const std::string& setup, const std::string& stream) const
{
    // The set-up and stream are written first; the job text refers to them through the base path
    // plus "P", so all three files must share the base name P.
    write("P.stp", setup);
    write("P.rvp", stream);
    std::string q = (dir_ / "P").string();
    // The job text uses CR LF line ends and embeds the absolute base path q before .nc and .stp.
    return write("P.job", "Project File: P.job [Format 3.01 rev.26/3/97]\r\n       JOB_Type: 0\r\n+  NC_file #1 " + q +
                              ".nc\r\n         Setup: " + q +
                              ".stp\r\n        Stamps: 0 0 0 0\r\n\r\nLOG File: P.LOG\r\n"
                              "DOC File: P.DOC\r\nRVP File: P.RVP\r\n");
}

std::string millSetup()
{
    return ";*SETUP FILE  (v2.2, August 1998)\r\n\r\n[SETUP]\r\nUnits = MILLIMETERS\r\n\r\n[MACHINE]\r\n"
           "Machine_Type = MILL\r\nToolChange_delay = 2\r\nMax_ProgrammedFeed = 5000\r\n"
           "Actual_RFeedXYZAxis = [6000,6000,6000]\r\n\r\n[STOCK]\r\nSTK_file = <NONE>\r\n\r\n[TOOLS]\r\n";
}

std::string latheSetup()
{
    std::string setup = millSetup();
    setup.replace(setup.find("MILL"), 4, "LATHE");
    return setup;
}

namespace {
std::string header(int machine, const std::string& stock, double rapidFeed, double delay, Vec3 start)
{
    std::ostringstream s;
    // The first record ends in "2 1" for any nonzero machine and "0 1" for machine 0. The start
    // point is written twice, and stock goes between the delay and feed records and the 24005
    // record, so `stock` must consist of whole lines ending in newlines.
    s << "0 24800 " << machine << (machine ? " 2 1\n" : " 0 1\n") << "0 24003 " << start.x << " " << start.y << " "
      << start.z << "\n0 24102 " << delay << "\n0 24103 0.00000\n0 24104 " << rapidFeed << "\n"
      << stock << "0 24005\n0 7000 " << start.x << " " << start.y << " " << start.z << "\n1 32601 Start\n";
    return s.str();
}
} // namespace

std::string millHeader(const std::string& stock, double rapidFeed, double delay)
{
    // Mill streams use machine 0 and start at (0, 0, 100).
    return header(0, stock, rapidFeed, delay, {0, 0, 100});
}

std::string latheHeader(const std::string& stock, double rapidFeed, double delay)
{
    // Lathe streams use machine 103 and start at (100, 0, 200); the lathe tests move to the same
    // X100 Z200 first.
    return header(103, stock, rapidFeed, delay, {100, 0, 200});
}

std::string millToolRecord(int line, int index, int kind, double diameter, double cuttingLength, double cornerRadius,
                           double tipDiameter, double angle)
{
    // The record code is 20000 plus the index and the name is T plus the index, so index 3 gives
    // "20003 T3"; zeros fill the fields that are not parameters.
    std::ostringstream s;
    // name kind D Corner_r tip F angle Beta H Shank_D Shank_H holder H_D H_Corner_r H_Tip_R 0 H_Alpha
    s << line << " " << 20000 + index << " T" << index << " " << kind << " " << diameter << " " << cornerRadius << " "
      << tipDiameter << " 0 " << angle << " 0 " << cuttingLength << " 0 0 0 0 0 0 0 0\n";
    return s.str();
}

std::string renumberDescription(const std::string& description, int index, const std::string& name)
{
    std::istringstream in(description);
    std::string line, out;
    bool holder = false;
    // Digit-coded lines become 22000 plus their digit until a holder section starts, then 23000
    // plus it; "5 3.0" becomes "22005 3.0" before [HOLDER] and "23005 3.0" after, since substr(1)
    // keeps the space.
    int base = 22000;
    // Index 2 and name T1 give the marker " 2 0.000000 T1".
    std::string marker = " " + std::to_string(index) + " 0.000000 " + name;
    while (std::getline(in, line)) {
        // Section headers are not copied: each cutting header becomes a 22999 line and resets the
        // base.
        if (line == "[INSERT]" || line == "[CUTTING]") {
            out += "22999\n";
            base = 22000;
        } else if (line == "[HOLDER]" || line == "[NON CUTTING]") {
            // A holder header closes the cutting part with a 22004 marker line before the base
            // moves to 23000.
            out += "22004" + marker + "\n";
            base = 23000;
            holder = true;
        } else if (line == "[EOF]") {
            // [EOF] writes the marker with 23004 once a holder was seen and 22004 otherwise; the
            // loop's end writes it again, so a text with [EOF] ends in two marker lines.
            out += (holder ? "23004" : "22004") + marker + "\n";
        } else {
            out += std::to_string(base + (line[0] - '0')) + line.substr(1) + "\n";
        }
    }
    out += (holder ? "23004" : "22004") + marker + "\n";
    return out;
}

std::string insertRecords(int line, int index, const InsertParameters& insert)
{
    std::istringstream in(renumberDescription(describeInsert(insert), index, insert.name));
    std::string text, out;
    while (std::getline(in, text)) out += std::to_string(line) + " " + text + "\n";
    return out;
}

InsertParameters diamondInsert(double cornerRadius)
{
    // Fields not set here keep their defaults; the name T1 is what the renumbering marker carries.
    InsertParameters insert;
    insert.kind = 1001;
    insert.name = "T1";
    insert.quadrant = 1;
    insert.inscribedCircle = 10;
    insert.alpha = 35;
    insert.orient = 25; // edges leave the tip at 25 and 60 degrees: the body lies towards +Z, +X
    insert.cornerRadius = cornerRadius;
    return insert;
}

} // namespace talvora::engine::test
