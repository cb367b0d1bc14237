#include "ui/main_window.h"

#include "core/conversion_driver.h"
#include "settings/option_settings.h"
#include "ui/about_box.h"
#include "ui/designed_control.h"
#include "ui/file_dialogs.h"
#include "ui/file_drop.h"
#include "ui/option_dialog.h"
#include "ui/path_text.h"
#include "ui/program_icon.h"
#include "ui/program_info.h"
#include "ui/result_message.h"
#include "ui/window_effects.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace didirade {

namespace {

// Every text this window shows.
const QString kExplanationHead
    = QStringLiteral(" は、Windows版 ズバロプロ野球'00 のチームデータのテキストファイルを、");
const QString kExplanationTail = QStringLiteral(
    "旧Windows版 ズバロプロ野球 のチームデータのテキストファイルに変換するツールです。");
const QString kZBR00Caption
    = QStringLiteral("入力する「Windows版ズバロプロ野球'00」のチームデータのテキストファイル(&M):");
const QString kOldZBRCaption
    = QStringLiteral("出力する「旧Windows版ズバロプロ野球」のチームデータのテキストファイル(&L):");
const QString kBrowseInputCaption = QStringLiteral("参照(&I)...");
const QString kBrowseOutputCaption = QStringLiteral("参照(&O)...");
const QString kOptionCaption = QStringLiteral("オプション(&P)...");
const QString kConvertCaption = QStringLiteral("旧Win版ズバのチームテキストに変換(&C)");
const QString kReadmeFileName = QStringLiteral("Readme.txt");
const QString kReadmeCaptionTail = QStringLiteral("を表示(&S)...");
const QString kAboutCaption = QStringLiteral("バージョン情報(&A)...");
const QString kExitCaption = QStringLiteral("終了(&X)");
// What a screen reader says of the two browse buttons, whose captions differ only in their keys.
const QString kBrowseInputName = QStringLiteral("入力ファイルを参照");
const QString kBrowseInputDescription = QStringLiteral(
    "入力する「Windows版ズバロプロ野球'00」のチームデータのテキストファイルを選びます");
const QString kBrowseOutputName = QStringLiteral("出力ファイルを参照");
const QString kBrowseOutputDescription = QStringLiteral(
    "出力する「旧Windows版ズバロプロ野球」のチームデータのテキストファイルを選びます");

const FileFilters kInputFilters = {
    {QStringLiteral("ズバロプロ野球'00 チームデータテキスト(*.txt)"), QStringLiteral("*.txt")},
    {QStringLiteral("全てのファイル(*.*)"), QStringLiteral("*.*")},
};
const FileFilters kOutputFilters = {
    {QStringLiteral("旧版ズバロプロ野球 チームデータテキスト(*.txt)"), QStringLiteral("*.txt")},
    {QStringLiteral("全てのファイル(*.*)"), QStringLiteral("*.*")},
};
const QString kOutputExtension = QStringLiteral("txt");

// Only spaces are trimmed: a tab or another blank counts as a name.
bool holdsName(const QString &text)
{
    for (const QChar c : text) {
        if (c != u' ')
            return true;
    }
    return false;
}

// The main window is a plain widget, which assistive technology would take for a filler inside
// some window: it is told as the window it is, as the dialogs are, with its title as its name.
QAccessibleInterface *mainWindowAccessible(const QString &, QObject *object)
{
    if (auto *window = qobject_cast<frmRURAR *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace

frmRURAR::frmRURAR(const ProgramContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    static const bool accessible = (QAccessible::installFactory(mainWindowAccessible), true);
    Q_UNUSED(accessible);
    createControls();
    arrangeControls();
    arrangeTabOrder();
    connectHandlers();
    Form_Load();
}

void frmRURAR::createControls()
{
    setObjectName(QStringLiteral("frmRURAR"));
    // The window neither resizes nor maximizes: its layout fixes its size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());

    m_lblExplanation = DesignedLabel(this, "lblExplanation", 6960, 645);
    m_lblExplanation->setWordWrap(true);
    // It wraps over the width the frame gives the window instead of widening the window.
    m_lblExplanation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_Frame1 = new Designed<QGroupBox>(this, "Frame1", 7020, 2385);
    m_lblZBR00 = DesignedLabel(m_Frame1, "lblZBR00", 6630, 255);
    m_txtZBR00TextData = new Designed<QLineEdit>(m_Frame1, "txtZBR00TextData", 5415, 330);
    m_cmdDesignateZBR00File = DesignedButton<QPushButton>(
        m_Frame1, "cmdDesignateZBR00File", kBrowseInputCaption, 1290, 330);
    m_lblOldZBR = DesignedLabel(m_Frame1, "lblOldZBR", 6630, 255);
    m_txtOldZBRTextData = new Designed<QLineEdit>(m_Frame1, "txtOldZBRTextData", 5415, 330);
    m_cmdDesignateOldZBRFile = DesignedButton<QPushButton>(
        m_Frame1, "cmdDesignateOldZBRFile", kBrowseOutputCaption, 1290, 330);
    m_cmdOption = DesignedButton<QPushButton>(m_Frame1, "cmdOption", kOptionCaption, 1785, 330);
    m_cmdConvert = DesignedButton<QPushButton>(m_Frame1, "cmdConvert", kConvertCaption, 3750, 330);
    m_cmdConvert->setEnabled(false);

    m_cmdReadme = DesignedButton<QPushButton>(this, "cmdReadme", QString(), 1905, 345);
    m_cmdAbout = DesignedButton<QPushButton>(this, "cmdAbout", kAboutCaption, 1905, 345);
    m_cmdExit = DesignedButton<QPushButton>(this, "cmdExit", kExitCaption, 1605, 345);

    // Kept from the window's design, never shown: the settings loader no longer needs it.
    m_lblWork = DesignedLabel(this, "lblWork", 645, 390);
    m_lblWork->hide();

    // Enter presses the button that has the focus; outside a dialog no button becomes the
    // window's default by this.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(true);

    m_lblZBR00->setBuddy(m_txtZBR00TextData);
    m_lblOldZBR->setBuddy(m_txtOldZBRTextData);
    m_cmdDesignateZBR00File->setAccessibleName(kBrowseInputName);
    m_cmdDesignateZBR00File->setAccessibleDescription(kBrowseInputDescription);
    m_cmdDesignateOldZBRFile->setAccessibleName(kBrowseOutputName);
    m_cmdDesignateOldZBRFile->setAccessibleDescription(kBrowseOutputDescription);
    new FileDropFilter(m_txtZBR00TextData);
    new FileDropFilter(m_txtOldZBRTextData);
}

void frmRURAR::arrangeControls()
{
    // Each file is its label over its box and browse button; the design lets them touch.
    const auto fileRows = [this](QLabel *label, QLineEdit *box, QPushButton *browse) {
        auto *boxRow = new QHBoxLayout;
        boxRow->setSpacing(TwipsToPixels(90));
        boxRow->addWidget(box);
        boxRow->addWidget(browse);
        auto *rows = new QVBoxLayout;
        rows->setSpacing(0);
        rows->addWidget(label);
        rows->addLayout(boxRow);
        rows->addStretch();
        return rows;
    };
    // Off centre as designed: three parts of the spare room to the left, one to the right.
    auto *actionRow = new QHBoxLayout;
    actionRow->setSpacing(0);
    actionRow->addStretch(3);
    actionRow->addWidget(m_cmdOption);
    actionRow->addSpacing(TwipsToPixels(240));
    actionRow->addWidget(m_cmdConvert);
    actionRow->addStretch(1);

    auto *frameGrid = new QGridLayout(m_Frame1);
    // The design's margins less the frame's own border of about 3 pixels.
    frameGrid->setContentsMargins(5, 18, 4, 10);
    frameGrid->addLayout(fileRows(m_lblZBR00, m_txtZBR00TextData, m_cmdDesignateZBR00File), 0, 0);
    frameGrid->addLayout(
        fileRows(m_lblOldZBR, m_txtOldZBRTextData, m_cmdDesignateOldZBRFile), 1, 0);
    frameGrid->addLayout(actionRow, 2, 0);
    SetDesignedRows(frameGrid, {720, 780, 330});

    auto *doorRow = new QHBoxLayout;
    doorRow->setSpacing(TwipsToPixels(270));
    doorRow->addStretch();
    doorRow->addWidget(m_cmdReadme);
    doorRow->addWidget(m_cmdAbout);
    doorRow->addWidget(m_cmdExit);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(
        TwipsToPixels(120), TwipsToPixels(150), TwipsToPixels(120), TwipsToPixels(150));
    grid->addWidget(m_lblExplanation, 0, 0);
    grid->addWidget(m_Frame1, 1, 0);
    grid->addLayout(doorRow, 2, 0);
    SetDesignedRows(grid, {690, 2550, 345});
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void frmRURAR::arrangeTabOrder()
{
    QWidget *const order[] = {m_txtZBR00TextData, m_cmdDesignateZBR00File, m_txtOldZBRTextData,
        m_cmdDesignateOldZBRFile, m_cmdOption, m_cmdConvert, m_cmdReadme, m_cmdAbout, m_cmdExit};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_txtZBR00TextData->setFocus();
}

void frmRURAR::connectHandlers()
{
    connect(m_cmdDesignateZBR00File, &QPushButton::clicked, this,
        &frmRURAR::cmdDesignateZBR00File_Click);
    connect(m_cmdDesignateOldZBRFile, &QPushButton::clicked, this,
        &frmRURAR::cmdDesignateOldZBRFile_Click);
    connect(m_txtZBR00TextData, &QLineEdit::textChanged, this, &frmRURAR::txtZBR00TextData_Change);
    connect(
        m_txtOldZBRTextData, &QLineEdit::textChanged, this, &frmRURAR::txtOldZBRTextData_Change);
    connect(m_cmdConvert, &QPushButton::clicked, this, &frmRURAR::cmdConvert_Click);
    connect(m_cmdOption, &QPushButton::clicked, this, &frmRURAR::cmdOption_Click);
    connect(m_cmdReadme, &QPushButton::clicked, this, &frmRURAR::cmdReadme_Click);
    connect(m_cmdAbout, &QPushButton::clicked, this, &frmRURAR::cmdAbout_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &frmRURAR::cmdExit_Click);
}

void frmRURAR::Form_Load()
{
    setWindowTitle(program::ApplicationTitle());
    m_lblExplanation->setText(program::ApplicationTitle() + kExplanationHead + kExplanationTail);
    m_lblZBR00->setText(kZBR00Caption);
    m_lblOldZBR->setText(kOldZBRCaption);
    m_cmdReadme->setText(kReadmeFileName + kReadmeCaptionTail);
}

void frmRURAR::setFiles(const QString &input, const QString &output)
{
    // Made absolute now: a file dialog changes the current folder later.
    const auto absolute = [](const QString &file) {
        return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    };
    if (!input.isEmpty())
        m_txtZBR00TextData->setText(absolute(input));
    if (!output.isEmpty())
        m_txtOldZBRTextData->setText(absolute(output));
}

void frmRURAR::cmdDesignateZBR00File_Click()
{
    const QString chosen = m_context.dialogs.OpnDlg(this, kInputFilters, QDir::currentPath(), 0);
    if (!chosen.isEmpty())
        m_txtZBR00TextData->setText(chosen);
}

void frmRURAR::cmdDesignateOldZBRFile_Click()
{
    const QString chosen = m_context.dialogs.SavDlg(
        this, kOutputFilters, QDir::currentPath(), QString(), kOutputExtension);
    if (!chosen.isEmpty())
        m_txtOldZBRTextData->setText(chosen);
}

void frmRURAR::txtZBR00TextData_Change()
{
    followEnableRule();
}

void frmRURAR::txtOldZBRTextData_Change()
{
    followEnableRule();
}

void frmRURAR::followEnableRule()
{
    m_cmdConvert->setEnabled(
        holdsName(m_txtZBR00TextData->text()) && holdsName(m_txtOldZBRTextData->text()));
}

void frmRURAR::cmdConvert_Click()
{
    const std::filesystem::path output = ToPath(m_txtOldZBRTextData->text());
    const ConversionResult result = ConvertTeamText(ToPath(m_txtZBR00TextData->text()), output,
        ConversionOptionsOf(m_context.options), m_context.table);
    ShowConversionResult(result, m_context.effects);
    // Only once the user has closed the message, and only on a file that was written.
    if (result.outcome == ConversionOutcome::Done && IsOn(m_context.options.ExeTextEditor))
        m_context.effects.startEditor(m_context.options.TextEditor, output);
}

void frmRURAR::cmdOption_Click()
{
    frmOption dialog(m_context, this);
    dialog.exec();
}

void frmRURAR::cmdReadme_Click()
{
    // Whatever ExeTextEditor says, and whether or not the file is there.
    m_context.effects.startEditor(m_context.options.TextEditor, m_context.readmeFile);
}

void frmRURAR::cmdAbout_Click()
{
    frmAbout box(this);
    box.exec();
}

void frmRURAR::cmdExit_Click()
{
    close();
}

} // namespace didirade
