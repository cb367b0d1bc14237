// The options dialog: the two UNIFORM rules, whether the editor opens after a conversion, and
// which editor.
#pragma once

#include "ui/program_context.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace didirade {

class frmOption : public QDialog
{
    Q_OBJECT

public:
    /// Starts from the context's options; OK stores the controls there and in its settings file.
    explicit frmOption(const ProgramContext &context, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void arrangeControls();
    void arrangeTabOrder();
    void connectHandlers();

    void Form_Load();
    void cmdDesignateFile_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    ProgramContext m_context;

    QGroupBox *m_Frame1 = nullptr;
    QCheckBox *m_chkConvertUniform = nullptr;
    QCheckBox *m_chkCutUniform = nullptr;
    QCheckBox *m_chkExeTextEditor = nullptr;
    QLabel *m_lblTextEditor = nullptr;
    QLineEdit *m_txtTextEditor = nullptr;
    QPushButton *m_cmdDesignateFile = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};

} // namespace didirade
