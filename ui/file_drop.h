// Lets a file dropped from the desktop fill a path box with its name.
#pragma once

#include <QObject>

class QLineEdit;

namespace didirade {

class FileDropFilter final : public QObject
{
    Q_OBJECT

public:
    /// Installs itself on the box and lives as long as the box.
    explicit FileDropFilter(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
};

} // namespace didirade
