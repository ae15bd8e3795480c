/*
 * Holds the session state that lives between calls of PDR_Server: the engine, its views, the
 * loaded texts, the tool windows, the host callback and the folders the host has set. handle is
 * the only way in from the host; session() gives the single instance.
 */
#pragma once
#include "PdrApi.h"
#include "PdrTools.h"
#include "PdrViews.h"
#include "core/Engine.h"
#include "core/EngineTexts.h"

#include <map>
#include <string>

namespace talvora::pdr {

// State of the engine between calls of PDR_Server.
class PdrSession {
public:
    PdrSession();

    std::intptr_t handle(int command, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    // Gives direct access to the engine without going through a command.
    engine::Engine& engine() { return engine_; }

private:
    std::intptr_t start(const StartRecord* record);
    std::intptr_t describeInsert(std::intptr_t size, const void* record, char* buffer);
    std::intptr_t viewCommand(int command, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    void readConfiguration();
    std::filesystem::path settingsFolder() const;
    void raise(int event);
    std::filesystem::path jobPath(const std::string& given) const;

    // The declaration order matters: tools_ is built with references to engine_, views_ and
    // texts_, so those must be declared before it.
    engine::Engine engine_;
    PdrViews views_;
    engine::EngineTexts texts_;
    PdrTools tools_;
    // The host's callback, set by Start and cleared by Shutdown.
    Callback callback_ = nullptr;
    // Gates every command except Start and DescribeInsert.
    bool started_ = false;
    std::string programFolder_;
    // Folder texts keyed by the host's folder number, with stars already turned into blanks.
    std::map<std::intptr_t, std::string> folders_;
};

PdrSession& session();

} // namespace talvora::pdr
