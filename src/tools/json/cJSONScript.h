#pragma once

#include <QHash>
#include <QString>

#include "platform/Dialogos.h"
#include "tools/json/ValorJson.h"

namespace trelvada::herramientas {

// Runs a small script written in the relaxed JSON notation and returns the text it produces. A
// script is a list of texts (copied to the output), nulls and command objects: "alert", "input",
// "switch", "set", "get", "if", "return"; any other command word becomes a placeholder
// "<%WORD(arguments)%>". Boxes go through `Dialogos`. Variables live as long as the object.
//
// Commands or items of the wrong kind raise ErrorTrelvada with the runtime's number (424 object
// required, 91 object not set, 5, 13, 94, 457), which ends Eval and reaches its caller.
class cJSONScript {
  public:
    explicit cJSONScript(Dialogos& dialogos) : dialogos_(dialogos) {}

    // Reads and runs the script; a script that cannot be read cleanly runs nothing, shows the
    // reader's error text under "Parser Error" and gives the empty text.
    QString Eval(const QString& sJSON);

    // The output of one value; commands nested deeper than kNivelMaximo calls give the nesting
    // error text instead.
    QString ExecCommand(const json::Valor& obj);

    static constexpr qint32 kNivelMaximo = 40;

  private:
    QString comando(const QString& palabra, const json::Valor& x);

    Dialogos& dialogos_;
    QHash<QString, QString> variables_;
    qint32 nivel_ = 0;
};

}  // namespace trelvada::herramientas
