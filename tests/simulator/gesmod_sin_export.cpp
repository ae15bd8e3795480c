// A library in the manager library's place that lacks its exports: the launcher must name the missing one.
extern "C" __attribute__((visibility("default"))) void ShowOtraCosa() {}
