/*
 * Builds and drives the installer's wizard form. The constructor lays out the controls, loads the
 * program facts, sets the icon and title from the config, and then creates the worker. FormShow
 * stretches the background, loads the device id groups, fills the language list and applies the
 * texts of the current language. When the language changes, the texts are reloaded from the chosen
 * folder and the choice is stored. Each label's entry can hide it and can change its colour, font
 * and bounds.
 */
#include "setup/setup_form.h"

#include "foundation/debug_trace.h"
#include "foundation/languages.h"
#include "setup/background_form.h"

namespace setup {

TMainForm::TMainForm(ui::TComponent& app, platform::Platform& api, InstallerPorts ports,
                     TBackgroundForm& background, SetupOptions options)
    : ui::TForm(app, L"MainForm"),
      api_(api),
      ports_(ports),
      background_(background),
      data_(api),
      loader_(api, data_) {
    // Runs first so that every control pointer is set before anything reads it.
    Design();

    platform::System& system = api_.system;
    foundation::TraceStatus(system, L"AudioPanelSetup");
    foundation::TraceEnter(system, L"TMainForm::TMainForm");
    // Fills data_.config, which the icon path and the title below read.
    loader_.LoadProgramFacts();
    const foundation::AUDIO_CONFIG_DEFINE& config = data_.config;
    // A missing icon raises here: the program reports it and ends before its message loop.
    App().SetIcon(GetBackend().LoadPicture(config.ProgramFolder + config.InstallIconFileName));
    App().SetTitle(config.InstallAppTitle);
    // Created only after the config is read; if loading the icon raises, no worker is made.
    worker_ = std::make_unique<InstallWorker>(api_, ports_, data_, *this, options);
}

TMainForm::~TMainForm() = default;

void TMainForm::Design() {
    SetBorderStyle(ui::BorderStyle::Single);
    SetClientSize(430, 153);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetCaption(kSetupTitle);

    // All four buttons share top 120 and size 75 by 25; only the left edge differs (Back 8, Next
    // 120, Finish 232, Cancel 339).
    auto button = [this](ui::TBitBtn*& field, const wchar_t* name, const wchar_t* caption,
                         int left) {
        field = &Add<ui::TBitBtn>(name);
        field->SetCaption(caption);
        field->SetBounds(left, 120, 75, 25);
    };
    button(BackBitBtn, L"BackBitBtn", L"< Back", 8);
    BackBitBtn->SetEnabled(false);
    BackBitBtn->SetVisible(false);
    button(NextBitBtn, L"NextBitBtn", L"Next >", 120);
    NextBitBtn->SetDefault(true);
    button(FinishBitBtn, L"FinishBitBtn", L"Finish", 232);
    FinishBitBtn->SetEnabled(false);
    button(CancelBitBtn, L"CancelBitBtn", L"Cancel", 339);

    // Pages are indexed 0 language, 1 install, 2 finish; the label helper's `page` argument uses
    // these indexes.
    Notebook = &Add<ui::TNotebook>(
        L"Notebook", std::vector<std::wstring>{L"Language", L"InstallPage", L"FinishPage"});
    Notebook->SetBounds(0, 0, 430, 113);

    auto label = [this](ui::TLabel*& field, const wchar_t* name, const wchar_t* caption, int page,
                        int left, int top, int width, int height) {
        field = &Add<ui::TLabel>(name);
        field->SetParent(&Notebook->Page(page));
        field->SetCaption(caption);
        field->SetBounds(left, top, width, height);
    };
    label(SelectLangLabel, L"SelectLangLabel", L"Select Language :", 0, 24, 12, 200, 16);
    SelectLangLabel->SetFontSize(10);  // 13 pixels
    label(VersionLabel, L"VersionLabel", L"Select language version of 7.1 USB", 0, 24, 36, 380, 13);
    label(AudioExtLabel, L"AudioExtLabel", L"Audio Extension for installation", 0, 24, 52, 380, 13);
    ComboBox = &Add<ui::TComboBox>(L"ComboBox");
    ComboBox->SetParent(&Notebook->Page(0));
    ComboBox->SetBounds(24, 76, 217, 21);
    label(InstallLabel, L"InstallLabel", L"Installing...", 1, 32, 24, 360, 13);
    ProgressBar = &Add<ui::TProgressBar>(L"ProgressBar");
    ProgressBar->SetParent(&Notebook->Page(1));
    ProgressBar->SetBounds(32, 48, 361, 25);
    ProgressBar->SetRange(0, 100);
    ProgressBar->SetStep(1);
    ProgressBar->SetSmooth(true);
    label(RebootLabel, L"RebootLabel", L"Setup will reboot your computer to complete the Install",
          2, 32, 12, 360, 32);
    RebootLabel->SetWordWrap(true);
    RebootRadioButton = &Add<ui::TRadioButton>(L"RebootRadioButton");
    RebootRadioButton->SetParent(&Notebook->Page(2));
    RebootRadioButton->SetCaption(L"Yes, reboot now");
    RebootRadioButton->SetBounds(32, 52, 300, 17);
    NoRebootRadioButton = &Add<ui::TRadioButton>(L"NoRebootRadioButton");
    NoRebootRadioButton->SetParent(&Notebook->Page(2));
    NoRebootRadioButton->SetCaption(L"No, reboot later");
    NoRebootRadioButton->SetBounds(32, 76, 300, 17);
    // The finish page opens with "No, reboot later" chosen.
    NoRebootRadioButton->SetChecked(true);

    // Both controls stay hidden. OriginalComboBox holds the folder names in step with ComboBox's
    // display names.
    DirectoryListBox = &Add<ui::TDirectoryListBox>(L"DirectoryListBox");
    DirectoryListBox->SetVisible(false);
    OriginalComboBox = &Add<ui::TComboBox>(L"OriginalComboBox");
    OriginalComboBox->SetVisible(false);

    // Handlers are wired last, after every control they touch exists.
    OnShow = [this](ui::TComponent& s) { FormShow(s); };
    OnClose = [this](ui::TComponent& s, ui::CloseAction& a) { FormClose(s, a); };
    NextBitBtn->OnClick = [this](ui::TComponent& s) { NextBitBtnClick(s); };
    FinishBitBtn->OnClick = [this](ui::TComponent& s) { FinishBitBtnClick(s); };
    CancelBitBtn->OnClick = [this](ui::TComponent& s) { CancelBitBtnClick(s); };
    ComboBox->OnChange = [this](ui::TComponent& s) { ComboBoxChange(s); };
}

void TMainForm::FormShow(ui::TComponent&) {
    foundation::TraceEnter(api_.system, L"TMainForm::FormShow");
    // The background covers its full window size from 0,0 and is invalidated, so it repaints
    // behind the wizard.
    background_.SetBounds(0, 0, background_.WindowWidth(), background_.WindowHeight());
    background_.InvalidateArea({0, 0, background_.WindowWidth(), background_.WindowHeight()});
    // On failure the close is posted rather than done at once, so it runs from the message loop
    // after FormShow returns; the pages stay unfilled.
    if (!loader_.LoadDeviceIdGroups()) {
        (void)Post(ui::msg::kClose, 0, 0);
        return;
    }
    Notebook->SetPageIndex(0);
    loader_.SeedUserFolder();
    // Read before the list is filled, so the matching entry can be selected.
    const std::wstring current = loader_.ReadCurrentLanguage();
    FillLanguageList(current);
    LoadSetupTexts(current);
    ApplySetupTexts();
}

// Keeps both combo boxes parallel: entries with an empty display name are skipped in both, and
// `count` counts only added items. Example: entries English/en, empty/xx, Deutsch/de with current
// "de" give items English and Deutsch, with "de" matched at count 1, so index 1 is selected. If
// nothing matches, index 0 is chosen when there is any item; with no items the index stays -1. If
// several entries match, the last one wins.
int TMainForm::FillLanguageList(const std::wstring& current) {
    ComboBox->ClearItems();
    OriginalComboBox->ClearItems();
    ComboBox->SetItemIndex(-1);
    int count = 0;
    DirectoryListBox->SetDirectory(loader_.LanguageFolder());
    for (const foundation::LanguageEntry& entry : loader_.Languages()) {
        if (entry.displayName.empty()) continue;
        OriginalComboBox->AddItem(entry.folderName);
        ComboBox->AddItem(entry.displayName);
        if (entry.folderName == current) ComboBox->SetItemIndex(count);
        ++count;
    }
    if (ComboBox->ItemIndex() < 0 && count > 0) ComboBox->SetItemIndex(0);
    return count;
}

void TMainForm::LoadSetupTexts(const std::wstring& folderName) {
    loader_.LoadTexts(folderName);
    SetTitleText();
}

// Example: title text T and own version v give the caption "T (Vv)".
void TMainForm::SetTitleText() {
    SetCaption(data_.texts[SetupKey::LabelTitle].text + L" (V" + data_.ownVersion + L")");
}

// Buttons and radio buttons take only the text, while labels also take the layout fields through
// ApplyTextToLabel.
void TMainForm::ApplySetupTexts() {
    const SetupTexts& t = data_.texts;
    BackBitBtn->SetCaption(t[SetupKey::LabelBackBtn].text);
    NextBitBtn->SetCaption(t[SetupKey::LabelNextBtn].text);
    FinishBitBtn->SetCaption(t[SetupKey::LabelFinishBtn].text);
    CancelBitBtn->SetCaption(t[SetupKey::LabelCancelBtn].text);
    RebootRadioButton->SetCaption(t[SetupKey::LabelRebootRadioBtn].text);
    NoRebootRadioButton->SetCaption(t[SetupKey::LabelNoRebootRadioBtn].text);
    ApplyTextToLabel(t[SetupKey::LabelSelectLang], *SelectLangLabel);
    ApplyTextToLabel(t[SetupKey::LabelVersion], *VersionLabel);
    ApplyTextToLabel(t[SetupKey::LabelAudioExt], *AudioExtLabel);
    ApplyTextToLabel(t[SetupKey::LabelInstall], *InstallLabel);
    ApplyTextToLabel(t[SetupKey::LabelReboot], *RebootLabel);
    SetTitleText();
}

// A hidden label still receives its font and bounds. A field that is absent leaves the label's
// current value, whether set in Design or by an earlier language.
void TMainForm::ApplyTextToLabel(const SetupText& record, ui::TLabel& label) {
    if (foundation::HidesCaption(record.text)) {
        label.SetVisible(false);
    } else {
        label.SetVisible(true);
        label.SetCaption(record.text);
    }
    if (record.colourUp) label.SetFontColor(static_cast<ui::TColor>(*record.colourUp));
    if (record.fontName) label.SetFontName(*record.fontName);
    if (record.fontSize) label.SetFontSize(*record.fontSize);
    if (record.left) label.SetLeft(*record.left);
    if (record.top) label.SetTop(*record.top);
    if (record.width) label.SetWidth(*record.width);
    if (record.height) label.SetHeight(*record.height);
}

// The index is checked against OriginalComboBox because both lists share indexes; -1 (no
// selection) returns at once.
void TMainForm::ComboBoxChange(ui::TComponent&) {
    const int index = ComboBox->ItemIndex();
    if (index < 0 || index >= OriginalComboBox->Count()) return;
    const std::wstring folder = OriginalComboBox->Items()[static_cast<std::size_t>(index)];
    LoadSetupTexts(folder);
    ApplySetupTexts();
    // Stored last: if loading the texts raises, this line is not reached and the choice is not
    // stored.
    loader_.WriteCurrentLanguage(folder);
}

}  // namespace setup
