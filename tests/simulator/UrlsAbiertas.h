#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

// Takes the place of the desktop's browser for file addresses: it keeps what it was asked to open.
class UrlsAbiertas : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;

public slots:
    void abrir(const QUrl& url) { urls.push_back(url); }
};
