/*
 * Makes a per-process scratch folder holding a small project file, reads that file into
 * ProjectData for the calculator benchmarks, and deletes the folder when the object is destroyed.
 */
#pragma once

// A scratch project folder with one lathe tool, for the calculator benchmarks.
#include "Calculation.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace talvora::fanuc::bench {

struct Folder {
    std::filesystem::path path;
    ProjectData project;
    explicit Folder(const std::string& name)
    {
        // The process id in the name keeps benchmark processes that run at the same time from
        // sharing or deleting each other's folder.
        path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before readProjectData opens the file.
        std::ofstream(path / "P.prj", std::ios::binary)
            << "[MAQUINA]\r\nCotaX = 0\r\n[TOOLS]\r\nTool=T1.1 _NumHta=1 _Corrector=1 r=0.4 color=7 \r\n"
               "[General]\r\nTHerramienta=01.01\r\n";
        project = readProjectData(path / "P.prj");
    }
    // remove_all also takes any output files the benchmarks wrote into the folder.
    ~Folder() { std::filesystem::remove_all(path); }
};

} // namespace talvora::fanuc::bench
