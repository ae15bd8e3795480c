#pragma once
// Job folders for engine tests: a set-up file, a command stream and the job naming them.
#include "core/LatheInsert.h"

#include <filesystem>
#include <string>

namespace talvora::engine::test {

class JobFolder {
public:
    JobFolder();
    ~JobFolder();
    JobFolder(const JobFolder&) = delete;
    JobFolder& operator=(const JobFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const;
    // Writes P.stp, P.rvp and P.job; returns the job file.
    std::filesystem::path job(const std::string& setup, const std::string& stream) const;

private:
    std::filesystem::path dir_;
};

std::string millSetup();
std::string latheSetup();

// Stream headers up to and including the start record; `stock` holds whole stock records.
std::string millHeader(const std::string& stock, double rapidFeed = 6000, double toolChangeDelay = 2);
std::string latheHeader(const std::string& stock, double rapidFeed = 6000, double toolChangeDelay = 2);

// A milling tool-definition record as the processor writes it.
std::string millToolRecord(int line, int index, int kind, double diameter, double cuttingLength = 30,
                           double cornerRadius = 0, double tipDiameter = 0, double angle = 0);
// The lines of a lathe tool's text in the tool file (the insert description, renumbered), each with
// the program line in front, as the turning processor copies them into the stream.
std::string insertRecords(int line, int index, const InsertParameters& insert);
// The tool-file renumbering of an insert description.
std::string renumberDescription(const std::string& description, int index, const std::string& name);

// A diamond insert, 35 degree corner, with its tip at the origin pointing to -Z and -X.
InsertParameters diamondInsert(double cornerRadius = 0.8);

} // namespace talvora::engine::test
