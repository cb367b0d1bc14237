/*
 * Shows the conversion options as three check boxes and an editor path box, and writes them back
 * when OK is pressed. The constructor creates, lays out, orders and connects the controls, and
 * only then does Form_Load give the boxes their captions and fill them from the context's options.
 * OK copies every control into the shared OptionSettings, saves them to the settings file, and
 * warns through the context's effects when the save fails or the editor path holds a character the
 * file cannot keep. The dialog then accepts either way. Cancel changes nothing, because only OK
 * writes to the options.
 */
#include "ui/option_dialog.h"

#include "messages/file_error_text.h"
#include "settings/option_settings.h"
#include "settings/options_store.h"
#include "text/unicode_notation.h"
#include "ui/designed_control.h"
#include "ui/file_dialogs.h"
#include "ui/window_effects.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace didirade {

namespace {

// Every text this dialog shows.
const QString kDialogCaption = QStringLiteral("オプション");
const QString kFrameCaption = QStringLiteral("変換オプション");
const QString kConvertUniformCaption
    = QStringLiteral("UNIFORM項目の\"_h\"を\"1\"に、\"_v\"を\"2\"に変換する(&C)");
const QString kCutUniformCaption
    = QStringLiteral("UNIFORM項目が4文字以上の場合、強制的に3文字にカットする(&U)");
const QString kExeTextEditorCaption
    = QStringLiteral("変換後のチームデータのテキストファイルをテキストエディタで表示する(&S)");
const QString kTextEditorCaption = QStringLiteral("使用するテキストエディタ(&E):");
const QString kDesignateFileCaption = QStringLiteral("...");
const QString kDesignateFileName = QStringLiteral("テキストエディタを選ぶ");
const QString kDesignateFileDescription
    = QStringLiteral("使用するテキストエディタのプログラムをファイルから選びます");
const QString kOKCaption = QStringLiteral("OK");
const QString kCancelCaption = QStringLiteral("キャンセル");
const QString kSaveFailedTitle = QStringLiteral("オプションの保存失敗");
const QString kSettingsFile = QStringLiteral("設定ファイル");
// %1 names the settings file and what went wrong with it.
const QString kSaveFailedText
    = QStringLiteral("オプションを保存できませんでした。\r%1\r\r"
                     "変更したオプションは、このプログラムを終了するまで有効です。");
const QString kEditorNotSavedTitle = QStringLiteral("テキストエディタの保存失敗");
// %1 is the character the settings file cannot hold, %2 its code ("U+1F3B9").
const QString kEditorNotSavedText
    = QStringLiteral("使用するテキストエディタの「%1」（%2）は、\r"
                     "設定ファイルに保存できない文字です。\r"
                     "ほかのオプションは保存しました。テキストエディタの設定は以前のままです。\r\r"
                     "この文字を含まない場所にあるテキストエディタを指定してください。\r"
                     "指定したテキストエディタは、このプログラムを終了するまで有効です。");

const FileFilters kEditorFilters = {
    {QStringLiteral("実行可能ファイル(*.exe)"), QStringLiteral("*.exe")},
    {QStringLiteral("全てのファイル(*.*)"), QStringLiteral("*.*")},
};
// Where programs are not .exe files, the first filter would show an empty folder.
#ifdef Q_OS_WIN
constexpr int kFirstEditorFilter = 0;
#else
// Index 1 is the "all files" filter in kEditorFilters, so off Windows the chooser opens with every
// file listed.
constexpr int kFirstEditorFilter = 1;
#endif

// Option values are check-box states: 0 clear, 1 ticked, 2 greyed. Any other value (a hand-edited
// file) counts as off and shows clear.
void showOption(QCheckBox *box, std::int16_t value)
{
    // Only a greyed value makes the box three-state. A clear or ticked box therefore toggles
    // between two states only. A stray value such as 5 gives a two-state, clear box.
    box->setTristate(value == 2);
    box->setCheckState(value == 1 ? Qt::Checked
            : value == 2          ? Qt::PartiallyChecked
                                  : Qt::Unchecked);
}

// The reverse of showOption: ticked gives 1, greyed gives 2 and clear gives 0. A hand-edited 5
// that showed as clear is therefore saved as 0 on OK.
std::int16_t optionOf(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

// Names the character as the user sees it and by its code, which tells apart look-alikes.
std::u16string editorNotSavedText(char32_t character)
{
    // fromUcs4 with length 1 turns the code point into one or two UTF-16 units for %1.
    // UnicodeNotation supplies the code for %2.
    return kEditorNotSavedText
        .arg(
            QString::fromUcs4(&character, 1), QString::fromStdU16String(UnicodeNotation(character)))
        .toStdU16String();
}

} // namespace

// m_context is a copy, but every member it gets from ProgramContext is a reference or a path. The
// options that OK changes are therefore the program's own.
frmOption::frmOption(const ProgramContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    createControls();
    arrangeControls();
    arrangeTabOrder();
    connectHandlers();
    // Form_Load runs last, because it fills controls that createControls must already have made.
    Form_Load();
}

void frmOption::createControls()
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(kDialogCaption);
    // CustomizeWindowHint with only the title and close hints leaves out the minimise and maximise
    // buttons.
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_Frame1 = new Designed<QGroupBox>(this, "Frame1", 5460, 1605);
    m_Frame1->setTitle(kFrameCaption);
    m_chkConvertUniform = new Designed<QCheckBox>(m_Frame1, "chkConvertUniform", 5210, 375);
    m_chkCutUniform = new Designed<QCheckBox>(m_Frame1, "chkCutUniform", 5210, 375);
    m_chkExeTextEditor = new Designed<QCheckBox>(m_Frame1, "chkExeTextEditor", 5210, 370);

    m_lblTextEditor = DesignedLabel(this, "lblTextEditor", 2745, 255);
    m_lblTextEditor->setText(kTextEditorCaption);
    m_txtTextEditor = new Designed<QLineEdit>(this, "txtTextEditor", 4905, 270);
    // The buddy lets the label's &E mnemonic move the focus into the path box.
    m_lblTextEditor->setBuddy(m_txtTextEditor);
    m_cmdDesignateFile
        = DesignedButton<QPushButton>(this, "cmdDesignateFile", kDesignateFileCaption, 270, 270);
    // "..." says nothing to a listener.
    m_cmdDesignateFile->setAccessibleName(kDesignateFileName);
    m_cmdDesignateFile->setAccessibleDescription(kDesignateFileDescription);
    m_cmdOK = DesignedButton<QPushButton>(this, "cmdOK", kOKCaption, 1440, 330);
    m_cmdCancel = DesignedButton<QPushButton>(this, "cmdCancel", kCancelCaption, 1440, 330);

    // No button stands in as the dialog's default; Enter presses only the focused one.
    for (QPushButton *button : {m_cmdDesignateFile, m_cmdOK, m_cmdCancel})
        button->setAutoDefault(false);
}

void frmOption::arrangeControls()
{
    auto *frameGrid = new QGridLayout(m_Frame1);
    // The design's margins less the frame's own border and title.
    frameGrid->setContentsMargins(3, 0, 8, 3);
    frameGrid->addWidget(m_chkConvertUniform, 0, 0);
    frameGrid->addWidget(m_chkCutUniform, 1, 0);
    frameGrid->addWidget(m_chkExeTextEditor, 2, 0);
    SetDesignedRows(frameGrid, {450, 450, 370});

    auto *editorBoxRow = new QHBoxLayout;
    editorBoxRow->setSpacing(TwipsToPixels(105));
    editorBoxRow->addWidget(m_txtTextEditor);
    editorBoxRow->addWidget(m_cmdDesignateFile);
    // The label sits on its box, as designed.
    auto *editorRows = new QVBoxLayout;
    editorRows->setSpacing(0);
    editorRows->setContentsMargins(TwipsToPixels(75), 0, TwipsToPixels(105), 0);
    editorRows->addWidget(m_lblTextEditor);
    editorRows->addLayout(editorBoxRow);
    // The stretch keeps the label and its box at the top when the grid row is taller than they
    // need.
    editorRows->addStretch();

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(TwipsToPixels(225));
    buttonRow->setContentsMargins(0, 0, TwipsToPixels(90), 0);
    // The leading stretch pushes OK and Cancel to the right edge.
    buttonRow->addStretch();
    for (QPushButton *button : {m_cmdOK, m_cmdCancel}) {
        // One height for the row, whichever caption needs the most ("OK" may need less).
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        buttonRow->addWidget(button);
    }

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(
        TwipsToPixels(75), TwipsToPixels(165), TwipsToPixels(60), TwipsToPixels(120));
    grid->addWidget(m_Frame1, 0, 0);
    grid->addLayout(editorRows, 1, 0);
    grid->addLayout(buttonRow, 2, 0);
    SetDesignedRows(grid, {1755, 750, 330});
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized by the user.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void frmOption::arrangeTabOrder()
{
    QWidget *const order[] = {m_chkConvertUniform, m_chkCutUniform, m_chkExeTextEditor,
        m_txtTextEditor, m_cmdDesignateFile, m_cmdOK, m_cmdCancel};
    // Starts at 1 so that order[i - 1] exists. The seven controls make six links, from the first
    // check box to Cancel.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The dialog opens with the focus on the first check box.
    m_chkConvertUniform->setFocus();
}

void frmOption::connectHandlers()
{
    connect(m_cmdDesignateFile, &QPushButton::clicked, this, &frmOption::cmdDesignateFile_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmOption::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmOption::cmdCancel_Click);
    // A click on a greyed box ticks it; the grey state comes only from the settings file.
    for (QCheckBox *box : {m_chkConvertUniform, m_chkCutUniform, m_chkExeTextEditor})
        connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
}

void frmOption::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter are handled here, so Enter on a focused button clicks that button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        // Enter is consumed everywhere else too: on a check box or the path box it neither closes
        // the dialog nor presses a button.
        return;
    }
    // Other keys go to QDialog, where Escape rejects the dialog as Cancel does.
    QDialog::keyPressEvent(event);
}

void frmOption::Form_Load()
{
    const OptionSettings &options = m_context.options;
    m_chkConvertUniform->setText(kConvertUniformCaption);
    showOption(m_chkConvertUniform, options.ConvertUniform);
    m_chkCutUniform->setText(kCutUniformCaption);
    showOption(m_chkCutUniform, options.CutUniform);
    m_chkExeTextEditor->setText(kExeTextEditorCaption);
    showOption(m_chkExeTextEditor, options.ExeTextEditor);
    // The path is shown exactly as stored, even when it is empty.
    m_txtTextEditor->setText(QString::fromStdU16String(options.TextEditor));
}

void frmOption::cmdDesignateFile_Click()
{
    // The chooser starts in the current directory with the filter picked for this system.
    const QString chosen
        = m_context.dialogs.OpnDlg(this, kEditorFilters, QDir::currentPath(), kFirstEditorFilter);
    // An empty result, such as a cancelled chooser, leaves the typed path as it was.
    if (!chosen.isEmpty())
        m_txtTextEditor->setText(chosen);
}

void frmOption::cmdOK_Click()
{
    OptionSettings &options = m_context.options;
    // The controls are copied into the shared options before saving, so the options still hold for
    // this run when the save fails.
    options.ConvertUniform = optionOf(m_chkConvertUniform);
    options.CutUniform = optionOf(m_chkCutUniform);
    options.ExeTextEditor = optionOf(m_chkExeTextEditor);
    options.TextEditor = m_txtTextEditor->text().toStdU16String();
    // The options hold for this run whatever happens; the user must know they were not kept.
    const OptionsSaveResult saved = SaveOptions(options, m_context.settingsFile);
    // A file error is reported first. The warning about the editor character appears only when the
    // save itself went through.
    if (saved.error) {
        // FileErrorLine names the settings file and what went wrong, and that line fills %1 of the
        // warning.
        const QString text = kSaveFailedText.arg(
            QString::fromStdU16String(FileErrorLine(*saved.error, kSettingsFile.toStdU16String())));
        m_context.effects.showMessage(
            text.toStdU16String(), kSaveFailedTitle.toStdU16String(), kStyleWarning, {});
    } else if (saved.unsavedEditorCharacter) {
        m_context.effects.showMessage(editorNotSavedText(*saved.unsavedEditorCharacter),
            kEditorNotSavedTitle.toStdU16String(), kStyleWarning, {});
    }
    // The dialog accepts even after a warning, so a failed save never keeps it open.
    accept();
}

void frmOption::cmdCancel_Click()
{
    // Nothing was written to the options, so cancelling keeps the values from before the dialog
    // opened.
    reject();
}

} // namespace didirade
