#pragma once

#include "platform/ui/Form.h"
#include "shell/UpgradeRun.h"

#include <QStringList>
#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TMyLabel3D;

// "Verificação de Tabelas e Índices": runs the built-in upgrade script on
// the program's connection and counts, per kind of statement, what ran
// ("REALIZADA"), what was in place already ("OK"), what failed and what this
// server cannot do. Only the built-in script runs: "Ver" shows it read-only.
// Created for each use ("check_tables"), shown modally, freed on close.
class Tcheck_tables : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit Tcheck_tables(QWidget* parent = nullptr);

    TMyLabel3D* titulo;
    TMyLabel3D* cabeca;  // the server's name
    TMyLabel3D* resultado;
    // Per row (tables, indices, table changes, updates): ran, in place,
    // failed, not applicable. Hidden until the first run.
    QLabel *ct1, *ct2, *ct3, *ct4;
    QLabel *ci1, *ci2, *ci3, *ci4;
    QLabel *at1, *at2, *at3, *at4;
    QLabel *up1, *up2, *up3, *up4;
    QLabel* status;
    // The failures with the server's message and the changes not applicable.
    QPlainTextEdit* ocorrencias;
    QPushButton* SpeedButton1;  // "Verificar agora"
    QPushButton* ver;           // "Ver" / "Omitir"
    QPlainTextEdit* oracle;     // the script, read-only

    void FormActivate() override;
    void SpeedButton1Click();
    void verClick();

    // The counters of one kind, in the order of the columns.
    std::array<QLabel*, 4> counters(vkd::shell::upgrade::StatementKind kind) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showOccurrences(const std::vector<vkd::shell::upgrade::Occurrence>& list);
    // Grown by the script or the list: sized anew and centred again.
    void fitOnScreen();

    bool centred_ = false;
};

// Registers "check_tables" (one use) in the form registry.
void registerCheckTablesForm();
