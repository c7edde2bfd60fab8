#pragma once

#include <QString>
#include <exception>
#include <utility>
#include <vector>

// The program's one error handler: every handler guard of every form ends
// here. The open transaction is rolled back first (so no lock is held while
// the message is open), then the message is shown: for a database error the
// friendly text of MENINTEG when one of its codes occurs in the error's
// message, else the message itself.
void Tratamento_de_Erros(std::exception_ptr E);

// Installs it as the guard's rollback hook and error handler.
void Instala_Tratamento_de_Erros();

// The MENINTEG rows (code, text) as read; the text shown for `message`: the
// longest code that occurs in it gives "code", an empty line and its text;
// blank codes never match. Empty when none does.
QString Mensagem_Amigavel(const QString& message, const std::vector<std::pair<QString, QString>>& rows);
