#include "ui/main_window.h"

#include "core/conversion_driver.h"
#include "settings/option_settings.h"
#include "ui/about_box.h"
#include "ui/caption_fit.h"
#include "ui/control_placement.h"
#include "ui/file_dialogs.h"
#include "ui/file_drop.h"
#include "ui/option_dialog.h"
#include "ui/path_text.h"
#include "ui/program_icon.h"
#include "ui/program_info.h"
#include "ui/twips.h"

#include <QDir>
#include <QFileInfo>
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

} // namespace

frmRURAR::frmRURAR(const ProgramContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    createControls();
    arrangeTabOrder();
    connectHandlers();
    Form_Load();
    FitCaptions(this);
}

void frmRURAR::createControls()
{
    setObjectName(QStringLiteral("frmRURAR"));
    // A fixed layout: the window neither resizes nor maximizes.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    setFixedSize(TwipsToPixels(7260), TwipsToPixels(3885));

    m_lblExplanation = PlaceLabel(this, "lblExplanation", TwipsRect(120, 150, 6960, 645));
    m_lblExplanation->setWordWrap(true);

    m_Frame1 = PlaceControl<QGroupBox>(this, "Frame1", TwipsRect(120, 840, 7020, 2385));
    m_lblZBR00 = PlaceLabel(m_Frame1, "lblZBR00", TwipsRect(120, 360, 6630, 255));
    m_txtZBR00TextData
        = PlaceControl<QLineEdit>(m_Frame1, "txtZBR00TextData", TwipsRect(120, 600, 5415, 330));
    m_cmdDesignateZBR00File = PlaceButton(
        m_Frame1, "cmdDesignateZBR00File", kBrowseInputCaption, TwipsRect(5625, 600, 1290, 330));
    m_lblOldZBR = PlaceLabel(m_Frame1, "lblOldZBR", TwipsRect(120, 1080, 6630, 255));
    m_txtOldZBRTextData
        = PlaceControl<QLineEdit>(m_Frame1, "txtOldZBRTextData", TwipsRect(120, 1320, 5415, 330));
    m_cmdDesignateOldZBRFile = PlaceButton(
        m_Frame1, "cmdDesignateOldZBRFile", kBrowseOutputCaption, TwipsRect(5625, 1320, 1290, 330));
    m_cmdOption
        = PlaceButton(m_Frame1, "cmdOption", kOptionCaption, TwipsRect(885, 1860, 1785, 330));
    m_cmdConvert
        = PlaceButton(m_Frame1, "cmdConvert", kConvertCaption, TwipsRect(2910, 1860, 3750, 330));
    m_cmdConvert->setEnabled(false);

    m_cmdReadme = PlaceButton(this, "cmdReadme", QString(), TwipsRect(1170, 3390, 1905, 345));
    m_cmdAbout = PlaceButton(this, "cmdAbout", kAboutCaption, TwipsRect(3345, 3390, 1905, 345));
    m_cmdExit = PlaceButton(this, "cmdExit", kExitCaption, TwipsRect(5520, 3390, 1605, 345));

    // Kept from the window's design, never shown: the settings loader no longer needs it.
    m_lblWork = PlaceLabel(this, "lblWork", TwipsRect(75, 3360, 645, 390));
    m_lblWork->hide();

    // Enter presses the button that has the focus; outside a dialog no button becomes the
    // window's default by this.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(true);

    m_lblZBR00->setBuddy(m_txtZBR00TextData);
    m_lblOldZBR->setBuddy(m_txtOldZBRTextData);
    new FileDropFilter(m_txtZBR00TextData);
    new FileDropFilter(m_txtOldZBRTextData);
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
    ConvertTeamText(ToPath(m_txtZBR00TextData->text()), ToPath(m_txtOldZBRTextData->text()),
        m_context.options, m_context.table, m_context.effects);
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
