#pragma once

// Reads back the moves of a work file, so that tests can judge what a cycle cuts.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace talvora::fanuc::test {

struct WorkMove {
    std::string fields; // the field line as written
    int motion = -1;    // -1 for a dwell or reference-point record
    long block = -1;
    int line = 0;
    double x = 0, z = 0, cx = 0, cz = 0; // radius and Z, as written
    double lead = 0;                     // K or I of a threaded move

    bool has(const std::string& field) const { return ("," + fields).find("," + field + ",") != std::string::npos; }
    bool cycle(const std::string& flag) const { return fields.find(flag) != std::string::npos; }
};

inline std::vector<WorkMove> readMoves(const std::string& work)
{
    std::vector<std::string> lines;
    std::istringstream in(work);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::vector<WorkMove> moves;
    for (size_t i = 0; i + 2 < lines.size(); i += 3) {
        WorkMove move;
        move.fields = lines[i];
        std::istringstream fields(lines[i]);
        for (std::string field; std::getline(fields, field, ',');) {
            if (field.empty()) continue;
            const double value = std::atof(field.c_str() + 1);
            if (field[0] == 'N')
                move.block = static_cast<long>(value);
            else if (field[0] == 'l')
                move.line = static_cast<int>(value);
            else if (field[0] == 'G')
                move.motion = static_cast<int>(value);
            else if ((field[0] == 'K' || field[0] == 'I') && move.motion == 33)
                move.lead = value;
        }
        std::istringstream(lines[i + 1]) >> move.x >> move.z;
        std::istringstream(lines[i + 2]) >> move.cx >> move.cz;
        moves.push_back(move);
    }
    return moves;
}

} // namespace talvora::fanuc::test
