#pragma once

#include <QObject>
#include <QString>

// Which file the table belongs to and whether it has unsaved changes.
// The main window shows the kind in its caption.
class DocumentState : public QObject {
    Q_OBJECT
public:
    enum class Kind { None, Untitled, File };

    explicit DocumentState(QObject* parent = nullptr) : QObject(parent) {}

    const QString& path() const { return path_; }
    Kind kind() const { return kind_; }
    bool isModified() const { return modified_; }

    void setModified(bool modified) {
        if (modified_ == modified)
            return;
        modified_ = modified;
        Q_EMIT changed();
    }
    void setKind(Kind kind) {
        if (kind_ == kind)
            return;
        kind_ = kind;
        Q_EMIT changed();
    }
    void setFile(const QString& path) {
        path_ = path;
        kind_ = Kind::File;
        Q_EMIT changed();
    }
    // "Tavrin", "Tavrin - Untitled" or "Tavrin - " + path.
    QString caption() const;

Q_SIGNALS:
    void changed();

private:
    QString path_;
    Kind kind_ = Kind::None;
    bool modified_ = false;
};
