#pragma once
// A small window of one engine tool, floating over the host's window. The user switches the tool
// off by closing it; the engine hides it itself when the host switches the tool off.
#include "core/EngineTexts.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

namespace talvora::pdr {

inline QString engineText(const engine::EngineTexts& texts, std::string_view key)
{
    return QString::fromStdString(texts.text(key));
}

class ToolWindow : public QWidget {
public:
    ToolWindow(QWidget* owner, const QString& title);

    std::function<void()> onClosed;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace talvora::pdr
