/*
 * Keeps a shared library under TALVORA_PROGRAM_DIR open for the object's lifetime, throwing with
 * dlerror's text if it cannot load, and looks up exports as a caller-given function pointer type.
 */
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

// A control library of the assembled program folder, loaded for one test.
class PluginLibrary {
public:
    explicit PluginLibrary(const std::string& relativePath)
        : handle_(dlopen((std::string(TALVORA_PROGRAM_DIR) + "/" + relativePath).c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle_) throw std::runtime_error(dlerror());
    }
    ~PluginLibrary() { dlclose(handle_); }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    template <typename Function>
    Function function(const char* name) const
    {
        void* symbol = dlsym(handle_, name);
        if (!symbol) throw std::runtime_error(std::string("missing export ") + name);
        // The caller must give the export's real signature; the cast checks nothing.
        return reinterpret_cast<Function>(symbol);
    }

private:
    void* handle_;
};
