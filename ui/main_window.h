// The main window: the two file boxes, the convert button and the doors to the other windows.
#pragma once

#include "ui/program_context.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace didirade {

class frmRURAR : public QWidget
{
    Q_OBJECT

public:
    explicit frmRURAR(const ProgramContext &context, QWidget *parent = nullptr);

    /// Fills the two path boxes, as for files the program was started with; an empty text leaves
    /// its box as it is.
    void setFiles(const QString &input, const QString &output);

private:
    void createControls();
    void arrangeControls();
    void arrangeTabOrder();
    void connectHandlers();

    void Form_Load();
    void cmdDesignateZBR00File_Click();
    void cmdDesignateOldZBRFile_Click();
    void txtZBR00TextData_Change();
    void txtOldZBRTextData_Change();
    void cmdConvert_Click();
    void cmdOption_Click();
    void cmdReadme_Click();
    void cmdAbout_Click();
    void cmdExit_Click();

    void followEnableRule();

    ProgramContext m_context;

    QLabel *m_lblExplanation = nullptr;
    QGroupBox *m_Frame1 = nullptr;
    QLabel *m_lblZBR00 = nullptr;
    QLineEdit *m_txtZBR00TextData = nullptr;
    QPushButton *m_cmdDesignateZBR00File = nullptr;
    QLabel *m_lblOldZBR = nullptr;
    QLineEdit *m_txtOldZBRTextData = nullptr;
    QPushButton *m_cmdDesignateOldZBRFile = nullptr;
    QPushButton *m_cmdOption = nullptr;
    QPushButton *m_cmdConvert = nullptr;
    QPushButton *m_cmdReadme = nullptr;
    QPushButton *m_cmdAbout = nullptr;
    QPushButton *m_cmdExit = nullptr;
    QLabel *m_lblWork = nullptr;
};

} // namespace didirade
