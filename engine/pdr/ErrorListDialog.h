#pragma once
// The job's errors so far: collisions with their program lines, failed loads and play-backs.
#include "core/Engine.h"
#include "core/EngineTexts.h"

#include <QDialog>
#include <string>
#include <vector>

namespace talvora::pdr {

// One line of the list, in the texts' language.
std::string describeJobError(const engine::JobError& error, const engine::EngineTexts& texts);

class ErrorListDialog : public QDialog {
public:
    ErrorListDialog(QWidget* parent, const engine::EngineTexts& texts, const std::vector<engine::JobError>& errors);
};

} // namespace talvora::pdr
