#pragma once
// Cards plugged in for real: in a mount namespace of the test process's own (its
// children see the mounts, the machine does not), a tmpfs on a temporary folder
// holds the card's files and is then bind-mounted below a temporary media root,
// which ZOLEN_MEDIA_ROOTS names for the time of the test. Needs root (CI has it).
#include <QString>
#include <QTemporaryDir>

namespace zolen {

namespace testSupport {

class PluggedCards {
public:
    PluggedCards();
    ~PluggedCards();
    PluggedCards(const PluggedCards &) = delete;
    PluggedCards &operator=(const PluggedCards &) = delete;

    // Empty when the cards can be mounted, else why not (for GTEST_SKIP).
    const QString &unavailable() const { return whyNot; }
    // A fresh card: a tmpfs not yet plugged in; write its files below the folder returned.
    QString prepareCard(const QString &name);
    // Mounts the card below the media root and returns the volume's root.
    QString plugIn(const QString &name);
    void pull(const QString &name);
    QString mediaRoot() const { return folder.filePath(QStringLiteral("media")); }

private:
    QTemporaryDir folder;
    QString whyNot;
    QByteArray savedMediaRoots;
    bool hadMediaRoots = false;
};

} // namespace testSupport

} // namespace zolen
