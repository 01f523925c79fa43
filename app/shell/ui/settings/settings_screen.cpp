#include "app/shell/ui/settings/settings_screen.h"

#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/settings_rules.h"
#include "app/shell/setup.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/section_card.h"
#include "app/shell/ui/section_header.h"
#include "app/shell/ui/settings/backup_actions.h"
#include "app/shell/ui/settings/settings_dialogs.h"
#include "app/shell/ui/settings/settings_tile.h"
#include "app/shell/ui/settings_pickers.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/sample_data.h"
#include "app/state/settings_operations.h"

namespace tessaro {

namespace {

constexpr int kMaxListWidth = 760;

// A text kept as its English key (a table's title, the stored default footer) in the chosen language.
QString translated(std::string_view text) {
    return qs(l10n::tr(text));
}

// A value the school wrote, isolated as `isolate` does (a phone or a code left to right, a name in its own
// direction), so that it reads as it would alone inside a right-to-left tile and keeps its punctuation at
// its end.
QString orNotSet(const std::string& value, std::string (*isolate)(std::string_view)) {
    return value.empty() ? qs(l10n::tr("Not set")) : qs(isolate(value));
}

QString rollLabel(int width) {
    return qs(l10n::tr("{n} mm roll", {{"n", std::to_string(width)}}));
}

QString taxModeLabel(TaxMode mode) {
    return mode == TaxMode::inclusive ? qs(l10n::tr("Shelf prices include tax"))
                                      : qs(l10n::tr("Tax is added at the till"));
}

}  // namespace

SettingsScreen::SettingsScreen(AppState& app, QWidget* parent)
    : QScrollArea(parent), app_(app), subscription_(app, {Change::settings}, [this] { refresh(); }) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(16, 16, 16, 16);
    auto* column = new QWidget(content);
    column->setMaximumWidth(kMaxListWidth);
    auto* list = new QVBoxLayout(column);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    // Centred by stretches rather than by alignment, so that the rows' wrapped heights follow the width
    // given.
    outer->addStretch(1);
    outer->addWidget(column, 1000);
    outer->addStretch(1);

    groups_ = buildGroups();
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        if (g > 0) list->addSpacing(12);
        auto* header = new SectionHeader(QString(), nullptr, column);
        headers_.push_back(header);
        list->addWidget(header);
        auto* card = new QFrame(column);
        makeCard(*card);
        auto* rows = new QVBoxLayout(card);
        rows->setContentsMargins(0, 4, 0, 4);
        rows->setSpacing(0);
        for (Row& row : groups_[g].rows) {
            row.tile = new SettingsTile(row.icon, static_cast<bool>(row.action), card);
            if (row.action)
                connect(row.tile, &SettingsTile::clicked, this, [action = row.action] { action(); });
            rows->addWidget(row.tile);
        }
        list->addWidget(card);
    }
    list->addStretch(1);
    setWidget(content);
    refresh();
}

SettingsTile* SettingsScreen::tile(const QString& englishTitle) const {
    for (const Group& group : groups_) {
        for (const Row& row : group.rows) {
            if (englishTitle == QLatin1String(row.title)) return row.tile;
        }
    }
    return nullptr;
}

std::vector<SettingsScreen::Group> SettingsScreen::buildGroups() {
    const auto settings = [this]() -> const Settings& { return app_.data().settings; };
    const auto set = [](auto member) {
        return [member](Settings& s, const std::string& text) { s.*member = text; };
    };
    std::vector<Group> groups;
    groups.push_back({l10n::noop("Language").data(),
                      {{l10n::noop("Language").data(), Icon::Translate,
                        [settings] {
                            QString name = qs(findLanguage(l10n::currentLanguageCode()).nativeName);
                            if (settings().language.empty())
                                name += QStringLiteral(" · ") + qs(l10n::tr("same as this device"));
                            return name;
                        },
                        [this] { changeLanguage(); }}}});
    groups.push_back(
        {l10n::noop("School").data(),
         {{l10n::noop("School name").data(), Icon::School,
           [settings] { return qs(isolateUserText(settings().storeName)); },
           [this, settings] {
               editText(
                   l10n::noop("School name").data(), qs(settings().storeName),
                   [](Settings& s, const std::string& text) { s.storeName = schoolNameOrDefault(text); });
           }},
          {l10n::noop("Address").data(), Icon::Place,
           [settings] {
               return settings().address.empty() ? qs(l10n::tr("Not set"))
                                                 : qs(isolateUserText(addressOnOneLine(settings().address)));
           },
           [this, settings, set] {
               editText(l10n::noop("Address").data(), qs(settings().address), set(&Settings::address), 3);
           }},
          {l10n::noop("Phone").data(), Icon::Phone,
           [settings] { return orNotSet(settings().phone, isolateLtr); },
           [this, settings, set] {
               editText(l10n::noop("Phone").data(), qs(settings().phone), set(&Settings::phone));
           }},
          {l10n::noop("Tax or business number").data(), Icon::Badge,
           [settings] { return orNotSet(settings().taxId, isolateLtr); },
           [this, settings, set] {
               editText(l10n::noop("Tax or business number").data(), qs(settings().taxId),
                        set(&Settings::taxId));
           }},
          {l10n::noop("Accounts clerk").data(), Icon::Person,
           [settings] { return orNotSet(settings().cashierName, isolateUserText); },
           [this, settings, set] {
               editText(l10n::noop("Accounts clerk").data(), qs(settings().cashierName),
                        set(&Settings::cashierName));
           }}}});
    groups.push_back(
        {l10n::noop("Fees and exams").data(),
         {{l10n::noop("Fees due by").data(), Icon::CalendarToday,
           [settings] {
               return qs(l10n::tr("Day {n} of each month", {{"n", std::to_string(settings().dueDay)}}));
           },
           [this, settings] {
               std::vector<std::pair<int, QString>> days;
               for (int day = 1; day <= kLastDueDay; ++day) days.emplace_back(day, QString::number(day));
               if (const auto day =
                       pickSettingChip(this, settings().dueDay, days, qs(l10n::tr("Fees due by")), 420))
                   store([day = *day](Settings& s) { s.dueDay = day; });
           }},
          {l10n::noop("Pass mark").data(), Icon::Grading,
           [settings] { return QString::number(settings().passMark) + QLatin1Char('%'); },
           [this, settings] {
               std::vector<std::pair<int, QString>> marks;
               for (int mark : kPassMarkChoices)
                   marks.emplace_back(mark, QString::number(mark) + QLatin1Char('%'));
               if (const auto mark =
                       pickSettingChip(this, settings().passMark, marks, qs(l10n::tr("Pass mark")), 380))
                   store([mark = *mark](Settings& s) { s.passMark = mark; });
           }}}});
    groups.push_back(
        {l10n::noop("Money and tax").data(),
         {{l10n::noop("Currency").data(), Icon::Payments,
           // One left-to-right unit: a right-to-left line would break the brackets away from the sample.
           [settings] { return qs(isolateLtr(currencyRowText(settings().currency))); },
           [this] { changeCurrency(); }},
          {l10n::noop("Prices").data(), Icon::PriceTag,
           [settings] { return taxModeLabel(settings().taxMode); },
           [this, settings] {
               const SettingChoices choices{{QVariant(0), taxModeLabel(TaxMode::exclusive)},
                                            {QVariant(1), taxModeLabel(TaxMode::inclusive)}};
               const QVariant current(settings().taxMode == TaxMode::inclusive ? 1 : 0);
               if (const auto chosen = pickSettingChoice(this, current, choices, qs(l10n::tr("Prices")))) {
                   const TaxMode mode = chosen->toInt() == 1 ? TaxMode::inclusive : TaxMode::exclusive;
                   store([mode](Settings& s) { s.taxMode = mode; });
               }
           }},
          {l10n::noop("Store tax rate").data(), Icon::Percent,
           [settings] { return qs(formatNumber(settings().defaultTaxRate)) + QLatin1Char('%'); },
           [this] { editTaxRate(); }},
          {l10n::noop("Low stock alert").data(), Icon::Bell,
           [settings] {
               return qs(l10n::tr("At {n} or fewer", {{"n", formatNumber(settings().lowStockDefault)}}));
           },
           [this] { editLowStock(); }}}});
    groups.push_back({l10n::noop("Receipts").data(),
                      {{l10n::noop("Paper width").data(), Icon::Receipt,
                        [settings] { return rollLabel(settings().receiptWidthMm); },
                        [this, settings] {
                            SettingChoices choices;
                            for (int width : kReceiptWidthChoices)
                                choices.emplace_back(QVariant(width), rollLabel(width));
                            if (const auto chosen =
                                    pickSettingChoice(this, QVariant(settings().receiptWidthMm), choices,
                                                      qs(l10n::tr("Paper width")))) {
                                store([width = chosen->toInt()](Settings& s) { s.receiptWidthMm = width; });
                            }
                        }},
                       {l10n::noop("Message at the bottom").data(), Icon::ShortText,
                        [settings] {
                            return settings().receiptFooter.empty() ? qs(l10n::tr("None"))
                                                                    : translated(settings().receiptFooter);
                        },
                        [this, settings, set] {
                            editText(l10n::noop("Receipt message").data(),
                                     translated(settings().receiptFooter), set(&Settings::receiptFooter), 2);
                        }}}});
    groups.push_back(
        {l10n::noop("Your data").data(),
         {{l10n::noop("Everything stays on this device").data(),
           Icon::Lock,
           [] {
               return qs(
                   l10n::tr("No account and no cloud. Make a backup regularly and keep it somewhere safe."));
           },
           {}},
          {l10n::noop("Back up").data(), Icon::Save,
           [] { return qs(l10n::tr("Save students, fees, attendance, results and settings to one file")); },
           [this] { saveBackupToFile(this, app_); }},
          {l10n::noop("Restore").data(), Icon::Restore,
           [] { return qs(l10n::tr("Replace everything here with a backup file")); },
           [this] { restoreBackupFromFile(this, app_); }},
          {l10n::noop("Add examples").data(), Icon::Sparkles,
           [] { return qs(l10n::tr("Sample classes, students, teachers and fees to try it out")); },
           [this] { addExamples(); }}}});
    return groups;
}

void SettingsScreen::refresh() {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        headers_[g]->setTitle(translated(groups_[g].title));
        for (Row& row : groups_[g].rows) row.tile->setTexts(translated(row.title), row.subtitle());
    }
}

void SettingsScreen::store(const std::function<void(Settings&)>& change) {
    runAction(this, [&] { updateSettings(app_, change); });
}

void SettingsScreen::editText(const char* dialogTitle, const QString& current,
                              const std::function<void(Settings&, const std::string&)>& set, int lines) {
    const std::optional<QString> text =
        editTextSetting(this, translated(dialogTitle), current, {}, TextSettingOptions{false, lines});
    if (text) store([&set, value = text->toStdString()](Settings& s) { set(s, value); });
}

void SettingsScreen::editTaxRate() {
    const TextSettingCheck check = [](const QString& text) -> std::optional<QString> {
        if (!parseTaxRate(text.toStdString())) return qs(l10n::tr("Enter a percentage from 0 to 100."));
        return std::nullopt;
    };
    const std::optional<QString> text =
        editTextSetting(this, qs(l10n::tr("Store tax rate %")),
                        qs(formatNumber(app_.data().settings.defaultTaxRate)), check, {true, 1});
    if (!text) return;
    if (const std::optional<double> rate = parseTaxRate(text->toStdString()))
        store([rate = *rate](Settings& s) { s.defaultTaxRate = rate; });
}

void SettingsScreen::editLowStock() {
    const TextSettingCheck check = [](const QString& text) -> std::optional<QString> {
        if (!parseLowStockLevel(text.toStdString())) return qs(l10n::tr("Enter a number of 0 or more."));
        return std::nullopt;
    };
    const std::optional<QString> text =
        editTextSetting(this, qs(l10n::tr("Low stock alert at")),
                        qs(formatNumber(app_.data().settings.lowStockDefault)), check, {true, 1});
    if (!text) return;
    if (const std::optional<double> level = parseLowStockLevel(text->toStdString()))
        store([level = *level](Settings& s) { s.lowStockDefault = level; });
}

void SettingsScreen::changeCurrency() {
    const QPointer<QWidget> guard(this);
    const std::optional<Currency> chosen = pickCurrency(this, app_.data().settings.currency);
    if (!chosen || !guard) return;
    const std::optional<std::string> warning =
        currencyDecimalsWarning(*chosen, app_.data().settings.currency, !app_.data().products.empty());
    if (warning &&
        (!confirm(this, qs(l10n::tr("Change decimal places?")), qs(*warning), qs(l10n::tr("Change"))) ||
         !guard))
        return;
    store([currency = *chosen](Settings& s) { s.currency = currency; });
}

void SettingsScreen::changeLanguage() {
    const QPointer<QWidget> guard(this);
    const std::optional<std::string> code = pickLanguage(this, app_.data().settings.language);
    if (!code || !guard) return;
    runAction(this, [&] { saveLanguage(app_, *code); });
}

void SettingsScreen::addExamples() {
    const QPointer<QWidget> guard(this);
    if (runAction(this, [this] { addSampleData(app_); }) && guard)
        showSnack(this, qs(l10n::tr("Example products added.")));
}

}  // namespace tessaro
