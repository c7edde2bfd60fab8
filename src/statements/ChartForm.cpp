/*
 * Builds a dialog with a toolbar, a company list, a period and a chart of five series, and keeps
 * the chart in step with the buttons. A new showing sets opening_, and the FormActivate that
 * follows uses it once to take the current company and empty the period and the chart. Leaving
 * either date decides whether the button for montarClick is enabled; a derived form supplies that
 * method and has setTitle and addPoint to fill the chart. All five series hold the same points, so
 * changing the kind switches the active series and reads nothing again.
 */
#include "statements/ChartForm.h"

#include "shell/CompanyChoice.h"
#include "platform/chart/Chart.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"
#include "statements/StatementTexts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace vkd::statements {

using vkd::chart::SeriesKind;

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                        bool checkable) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setCheckable(checkable);
    b->setFocusPolicy(Qt::NoFocus);  // a speed button: pressing it leaves no field
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(64);
    return b;
}

}  // namespace

// The five kind buttons and the five series are created in the same order, because tipo1Click
// pairs them by index. The options row is left empty here and exists by the time a derived
// constructor runs, so that constructor can add its controls to it.
ChartForm::ChartForm(const QString& caption, QWidget* parent) : Form(parent) {
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* main = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout;
    tipo1 = toolButton(this, "tipo1", QStringLiteral("Linha"), QStringLiteral("Gráfico de Linha"), true);
    tipo2 = toolButton(this, "tipo2", QStringLiteral("Barra"), QStringLiteral("Gráfico de Barra"), true);
    tipo3 = toolButton(this, "tipo3", QStringLiteral("Barra Horiz."), QStringLiteral("Grafico de Barra Horiz"), true);
    tipo4 = toolButton(this, "tipo4", QStringLiteral("Área"), QStringLiteral("Gráfico de Área"), true);
    tipo5 = toolButton(this, "tipo5", QStringLiteral("Pizza"), QStringLiteral("Gráfico de Pizza"), true);
    legenda = toolButton(this, "legenda", QStringLiteral("Legenda"), QStringLiteral("Legenda"), true);
    v3d = toolButton(this, "v3d", QStringLiteral("3D"), QStringLiteral("Visualiza em 3D"), true);
    imprimir = toolButton(this, "imprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir Gráfico"), false);
    // Exclusive, so pressing one kind releases the other and one series is active at a time. The
    // legend and 3-D buttons stay outside the group because they toggle on their own.
    auto* kinds = new QButtonGroup(this);
    kinds->setExclusive(true);
    for (QToolButton* b : {tipo1, tipo2, tipo3, tipo4, tipo5}) {
        kinds->addButton(b);
        tools->addWidget(b);
    }
    tipo2->setChecked(true);
    v3d->setChecked(true);
    tools->addSpacing(12);
    tools->addWidget(legenda);
    tools->addWidget(v3d);
    tools->addSpacing(12);
    tools->addWidget(imprimir);
    tools->addStretch();
    main->addLayout(tools);

    auto* row = new QHBoxLayout;
    todas_as_empresas = new QComboBox(this);
    todas_as_empresas->setObjectName(QStringLiteral("todas_as_empresas"));
    todas_as_empresas->setMinimumContentsLength(30);
    Per1 = new TDataEdit(this);
    Per1->setObjectName(QStringLiteral("Per1"));
    Per2 = new TDataEdit(this);
    Per2->setObjectName(QStringLiteral("Per2"));
    for (TDataEdit* e : {Per1, Per2}) e->setFixedWidth(90);
    row->addWidget(new QLabel(QStringLiteral("Empresa:"), this));
    row->addWidget(todas_as_empresas);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Período de:"), this));
    row->addWidget(Per1);
    row->addWidget(new QLabel(QStringLiteral(" a "), this));
    row->addWidget(Per2);
    row->addStretch();
    main->addLayout(row);
    // The form's own choices, then the buttons.
    row = new QHBoxLayout;
    options_ = new QHBoxLayout;
    row->addLayout(options_);
    row->addStretch();
    montar = new QPushButton(QStringLiteral("&Montar Gráfico"), this);
    montar->setObjectName(QStringLiteral("montar"));
    montar->setEnabled(false);
    Fim = new QPushButton(QStringLiteral("&Sair"), this);
    Fim->setObjectName(QStringLiteral("Fim"));
    for (QPushButton* b : {montar, Fim}) {
        // Enter in a field must not press a button of the dialog.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    main->addLayout(row);

    Chart1 = new vkd::chart::Chart(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumSize(760, 420);
    const struct {
        SeriesKind kind;
        bool marks;
    } series[] = {{SeriesKind::Line, false},
                  {SeriesKind::Bar, true},
                  {SeriesKind::HorizontalBar, true},
                  {SeriesKind::Area, false},
                  {SeriesKind::Pie, true}};
    for (const auto& s : series) {
        vkd::chart::ChartSeries& added = Chart1->addSeries(s.kind, QStringLiteral("S%1").arg(Chart1->seriesCount() + 1));
        added.setMarksVisible(s.marks);
    }
    // Index 1 is the bar series, the one of tipo2, which starts checked. The two must agree,
    // because tipo1Click does not run until a button is pressed.
    Chart1->series(1).setActive(true);
    Chart1->setValueAxisFormat(QStringLiteral("#,#0.#"));
    Chart1->setDepth(20);
    main->addWidget(Chart1, 1);

    auto* foot = new QLabel(texts::Rodape, this);
    foot->setFrameShape(QFrame::Panel);
    foot->setFrameShadow(QFrame::Sunken);
    foot->setAlignment(Qt::AlignCenter);
    main->addWidget(foot);

    for (QToolButton* b : {tipo1, tipo2, tipo3, tipo4, tipo5, legenda, v3d}) onClick(b, [this] { tipo1Click(); });
    onClick(imprimir, [this] { imprimirClick(); });
    onClick(montar, [this] { montarClick(); });
    onClick(Fim, [this] { FimClick(); });
    // This signal comes from the user's choice, so filling the list in code does not clear the
    // chart.
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
    onExit(Per1, [this] { Per1Exit(); });
    onExit(Per2, [this] { Per1Exit(); });
    resize(900, 600);
}

void ChartForm::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, such as restoring a minimized window, and
    // must keep the period and the chart.
    if (!event->spontaneous()) opening_ = true;
    Form::showEvent(event);
}

// The flag is cleared at once, so later activations return early. A derived override that needs
// opening() has to read it before calling this method, as it is false afterwards. The company is
// set before the list is filled, because it is passed along to the filling.
void ChartForm::FormActivate() {
    if (!opening_) return;
    opening_ = false;
    company_ = empresa_atual;
    fillCompanyList();
    Per1->setText(QString());
    Per2->setText(QString());
    montar->setEnabled(false);
    Limpa_Grafico();
    Per1->setFocus();
}

void ChartForm::fillCompanyList() { vkd::shell::fillCompanyList(todas_as_empresas, company_); }

void ChartForm::todas_as_empresasClick() {
    if (todas_as_empresas->currentIndex() < 0) return;
    // An entry starts with the three-character company code; companyName() takes the name from
    // index 4, past the character between them.
    company_ = todas_as_empresas->currentText().left(3);
    Limpa_Grafico();
    Per1->setFocus();
}

bool ChartForm::periodFilled() const {
    // An empty date edit still holds its mask text, so emptiness is tested against that text and
    // not against an empty string.
    const QString empty = TDataEdit::kEmptyText.trimmed();
    return Per1->text().trimmed() != empty && Per2->text().trimmed() != empty;
}

void ChartForm::Per1Exit() { montar->setEnabled(periodFilled()); }

void ChartForm::tipo1Click() {
    const QToolButton* kinds[] = {tipo1, tipo2, tipo3, tipo4, tipo5};
    for (int i = 0; i < 5; ++i) {
        Chart1->series(i).setActive(kinds[i]->isChecked());
        Chart1->series(i).setMarksVisible(legenda->isChecked());
    }
    // The pie turns the orthogonal view off; the other four kinds turn it on.
    Chart1->setOrthogonal(!tipo5->isChecked());
    Chart1->setView3D(v3d->isChecked());
}

void ChartForm::imprimirClick() { Chart1->printOnDefaultPrinter(windowTitle()); }

void ChartForm::FimClick() { close(); }

void ChartForm::Limpa_Grafico() {
    Chart1->setTitleLines({});
    Chart1->clearPoints();
}

// QDialog brings accept, reject and the closing of a visible window here, so the "&Sair" button
// passes through as well. The chart is emptied before the base class ends the dialog.
void ChartForm::done(int result) {
    vkd::ui::guard([this] { Limpa_Grafico(); });
    Form::done(result);
}

QString ChartForm::companyName() const { return todas_as_empresas->currentText().mid(4, 40); }

void ChartForm::setTitle(const QString& second, const QString& third) {
    Chart1->setTitleLines({companyName(), second, third});
}

void ChartForm::addPoint(vkd::Money value, const QString& label) {
    for (int i = 0; i < Chart1->seriesCount(); ++i) Chart1->series(i).add(value, label, Qt::red);
}

}  // namespace vkd::statements
