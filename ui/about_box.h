// The About box: icon, title, version, copyright and credit.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace didirade {

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

private:
    void createControls();
    void arrangeControls();
    void connectHandlers();

    void Form_Load();
    void cmdOK_Click();

    QLabel *m_imgIcon = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblCopyright = nullptr;
    QPushButton *m_cmdOK = nullptr;
};

} // namespace didirade
