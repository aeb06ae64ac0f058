// The talonario choice, the validation of an issued number and its commit.
#include "entries/Talonario.h"

#include <vector>

#include "core/Busquedas.h"
#include "core/Fechas.h"
#include "core/Formatos.h"
#include "entries/Mensajes.h"
#include "entries/Numeracion.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"

namespace trelvada::asientos {

namespace detalle {

// Counters, limits and branches are compared through this value and not as text, so zero padding
// does not matter: "0003" and "3" are the same branch.
qint64 numero(const QString& texto) {
    return static_cast<qint64>(core::NumeroInicial(texto));
}

// Keeps the sign inside the width: 7 in four places is "0007" and -5 is "-005". A value with more
// digits than `ancho` comes back whole, not cut.
QString relleno(qint64 valor, int ancho) {
    return valor < 0 ? QLatin1Char('-') + QString::number(-valor).rightJustified(ancho - 1, QLatin1Char('0'))
                     : QString::number(valor).rightJustified(ancho, QLatin1Char('0'));
}

// Copies the fields, so the object stays usable once the recordset has moved on or closed. Names
// are stored in upper case and have to be looked up that way.
FilaTalonario::FilaTalonario(const Recordset& rs) {
    for (int i = 0; i < rs.cantidadCampos(); ++i) campos_.insert(rs.nombreCampo(i).toUpper(), rs.Campo(i));
}

// A column the row lacks raises an error, while a column that is there but null comes back as a
// null value, which the caller has to test for.
QVariant FilaTalonario::deLetra(const QString& letra, const QString& patron) const {
    const QString columna = Numeracion::ColumnaLetra(letra, patron).toUpper();
    const auto it = campos_.constFind(columna);
    if (it == campos_.constEnd())
        throw ErrorTrelvada(3265, mensajes::sinColumnaDelTalonario(columna), QStringLiteral("Numeracion"));
    return *it;
}

}  // namespace detalle

using detalle::FilaTalonario;
using detalle::numero;
using detalle::relleno;

namespace {

// Trims before fixing the width, so a type that arrives already padded gives the same code.
QString ancho4(const QString& tc) {
    return ClsUtilidades::CodigoAncho(tc.trimmed(), 4);
}

bool esTipo(const QString& tc, const char* tipo) {
    return tc.trimmed().compare(QLatin1String(tipo), Qt::CaseInsensitive) == 0;
}

bool enTipos(const QString& tc, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (esTipo(tc, t)) return true;
    return false;
}

// An empty `parte` counts as not contained, where QString::contains alone would say yes.
bool contiene(const QString& texto, const QString& parte) {
    return !parte.isEmpty() && texto.contains(parte, Qt::CaseInsensitive);
}

// Reads all the rows before returning, so no query stays open while the caller walks the
// talonarios. The order of the SELECT is kept, and the choice of talonario depends on it.
std::vector<FilaTalonario> leerTalonarios(ClsAccesoDatos& datos, const QString& sql,
                                          const QVariantList& valores) {
    std::vector<FilaTalonario> filas;
    Recordset rs = datos.AbrirConsulta(sql, valores);
    for (; !rs.Eof(); rs.MoveNext()) filas.emplace_back(rs);
    return filas;
}

// The talonarios of voucher type `codigo`, the unit's own first; a filter of letter or branch
// that matches none is dropped.
std::vector<FilaTalonario> talonariosDelTipo(ClsAccesoDatos& datos, const QString& codigo,
                                             const QString& UNegocio, QString& filtro,
                                             QVariantList& valoresFiltro) {
    std::vector<FilaTalonario> candidatos;
    // The filter is probed on the type alone, without the unit. Text and values are cleared
    // together, since each placeholder needs its value; both belong to the caller, who loses the
    // filter too.
    if (!filtro.isEmpty() &&
        datos
            .AbrirConsulta(QStringLiteral("SELECT TALONARIO FROM V_TA_CPTE WHERE CODIGO = ?") + filtro,
                           QVariantList{codigo} + valoresFiltro)
            .Eof()) {
        filtro.clear();
        valoresFiltro.clear();
    }
    // Without a unit, the talonarios of all units compete in plain talonario order.
    if (UNegocio.trimmed().isEmpty()) {
        candidatos = leerTalonarios(datos,
                                    QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = ?") + filtro +
                                        QStringLiteral(" ORDER BY TALONARIO"),
                                    QVariantList{codigo} + valoresFiltro);
        return candidatos;
    }
    // The unit's own talonarios come before the general ones.
    candidatos = leerTalonarios(
        datos,
        QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = ? AND (UNEGOCIO = ? OR UNEGOCIO = '' OR "
                       "UNEGOCIO IS NULL)") +
            filtro + QStringLiteral(" ORDER BY UNEGOCIO DESC, TALONARIO"),
        QVariantList{codigo, ancho4(UNegocio)} + valoresFiltro);
    // Neither the unit nor the general ones have a talonario that fits: any of the type will do.
    // The filter is dropped here as well, which is why only `codigo` is bound.
    if (candidatos.empty())
        candidatos = leerTalonarios(
            datos, QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = ? ORDER BY TALONARIO"), {codigo});
    return candidatos;
}

}  // namespace

// Walks the candidates in order and takes the first that is not used up, not expired and, for some
// types, of the branch asked for. Sucursal and Letra are input and output: a leading "*" makes
// them a filter on the talonarios read, and without it they only weigh in the walk.
// TalonarioActual, NumeroHasta and PermiteModificar are set only by a chosen talonario and keep
// their earlier values on the other exits.
void Numeracion::Obtener_Nro_Comprobante_Contable(const QString& TC, QString& Sucursal, QString& Numero,
                                                  QString& Letra, bool& PermiteModificar,
                                                  const QString& FechaComprobante, const QString& UNegocio,
                                                  QString& NumeroHasta) {
    const QString rutina = QStringLiteral("Obtener_Nro_Comprobante_Contable");
    const PreguntaError preguntar = dialogoDeError(sesion_.util, rutina);
    const QString codigo = ancho4(TC);
    bool agotado = false;

    // Default branch and letter of the user for some voucher types.
    if (enTipos(TC, {"OT", "FC", "NC", "ND"}) && Sucursal.trimmed().isEmpty()) {
        if (ejecutarPaso(
                [&] {
                    Recordset usuario;
                    if (!core::ExisteRegistro(sesion_, QStringLiteral("TA_Usuarios"), sesion_.UsuarioActual,
                                              QStringLiteral("Nombre"), &usuario))
                        return;
                    const QString sucot = usuario.Texto(QStringLiteral("sucot"));
                    // A user without a branch, blank or "0000", gets no default letter either.
                    if (sucot.isEmpty() || sucot == QLatin1String("0000")) return;
                    // The mark turns the default into a filter further down: "0003" becomes
                    // "*0003", read below as a search for talonarios of branch 3.
                    Sucursal = QLatin1Char('*') + sucot;
                    const QString letot = usuario.Texto(QStringLiteral("letot"));
                    if (!letot.trimmed().isEmpty()) Letra = letot;
                },
                preguntar) == Desenlace::Abandonado)
            return;
    }
    // The counter columns are named after the letter, so there must be one before any talonario is
    // read.
    if (Letra.trimmed().isEmpty()) Letra = QStringLiteral("X");

    QString filtro;
    QVariantList valoresFiltro;
    // "*B" asks for talonarios whose Letras include B. The mark is then taken off, because
    // ColumnaLetra accepts a single letter only.
    if (Letra.trimmed().size() > 1 && Letra.trimmed().startsWith(QLatin1Char('*'))) {
        Letra = Letra.trimmed().mid(1);
        filtro = QStringLiteral(" AND Letras LIKE ?");
        valoresFiltro = {QLatin1Char('%') + Letra + QLatin1Char('%')};
    }
    // When both carry the mark, the branch filter replaces the letter filter, text and value
    // together, so the statement still has one placeholder for one value.
    if (Sucursal.trimmed().size() > 1 && Sucursal.trimmed().startsWith(QLatin1Char('*'))) {
        Sucursal = Sucursal.trimmed().mid(1);
        filtro = QStringLiteral(" AND A_SUC_DEFAULT = ?");
        valoresFiltro = {numero(Sucursal)};
    }

    std::vector<FilaTalonario> candidatos;
    if (ejecutarPaso(
            [&] { candidatos = talonariosDelTipo(sesion_.datos, codigo, UNegocio, filtro, valoresFiltro); },
            preguntar) == Desenlace::Abandonado)
        return;

    if (candidatos.empty()) {
        // A voucher type without talonarios.
        Sucursal = QStringLiteral("1");
        Numero = QStringLiteral("1");
        Letra = QStringLiteral("X");
        return;
    }

    if (Letra.trimmed().isEmpty()) {
        const QVariant letras = candidatos.front().campo(QStringLiteral("Letras"));
        if (letras.isNull())
            Letra = QStringLiteral("X");
        else if (textoDeVariant(letras).trimmed().size() == 1)
            Letra = textoDeVariant(letras).trimmed();
    }

    // The reserve holds the last talonario seen that was neither used up nor expired, even if its
    // branch was not the one asked for. It serves after the loop when nothing was chosen.
    QString sucursalReserva;
    QString numeroReserva;
    const bool comparaSucursal = enTipos(TC, {"FP", "FC", "NC", "ND", "OT", "PR"});
    // A return inside the step gives up this candidate only; `elegido` ends the loop, and an
    // abandoned dialog ends the whole routine.
    for (const FilaTalonario& t : candidatos) {
        bool elegido = false;
        const bool seguir =
            ejecutarPaso(
                [&] {
                    const QVariant letras = t.campo(QStringLiteral("Letras"));
                    // A letter the talonario does not carry gives way to its first one: "X"
                    // against Letras "AB" becomes "A". The change lasts into the next candidate,
                    // which is tested with "A". OT keeps its letter whatever Letras says.
                    if (!letras.isNull() && !esTipo(TC, "OT") && !contiene(textoDeVariant(letras), Letra))
                        Letra = textoDeVariant(letras).left(1);
                    if (Letra.trimmed().isEmpty()) Letra = QStringLiteral("X");

                    const QVariant ultimo = t.deLetra(Letra, QStringLiteral("L_ULTIMO_NRO"));
                    const QVariant hasta = t.deLetra(Letra, QStringLiteral("L_NRO_HASTA"));
                    // A null counter or limit counts as used up. `agotado` stays set while later
                    // candidates are tried and is cleared only when one is chosen.
                    if (ultimo.isNull() || hasta.isNull() ||
                        numero(textoDeVariant(ultimo)) >= numero(textoDeVariant(hasta))) {
                        agotado = true;
                        return;
                    }
                    const QString vence =
                        textoDeVariant(t.deLetra(Letra, QStringLiteral("VenceL"))).trimmed();
                    if (!FechaComprobante.isEmpty() && !vence.isEmpty() && FechaComprobante > vence) return;

                    const QVariant sucursalTalonario = t.deLetra(Letra, QStringLiteral("L_SUC_DEFAULT"));
                    // Despite its name the column holds the number to issue next, so nothing is
                    // added: 125 proposes "00000125". A counter still at 0 proposes 1.
                    const qint64 siguiente = numero(textoDeVariant(ultimo));
                    sucursalReserva = relleno(numero(textoDeVariant(sucursalTalonario)), 4);
                    numeroReserva = relleno(siguiente == 0 ? 1 : siguiente, 8);

                    // Only the types of `comparaSucursal` insist on the branch received, and only
                    // if there is one; a talonario with a null branch passes. The reserve is
                    // filled before this test so that a mismatch can still serve as a fallback.
                    if (comparaSucursal && !Sucursal.trimmed().isEmpty() && !sucursalTalonario.isNull() &&
                        numero(textoDeVariant(sucursalTalonario)) != numero(Sucursal))
                        return;

                    Sucursal = sucursalReserva;
                    Numero = numeroReserva;
                    NumeroHasta = relleno(numero(textoDeVariant(hasta)), 8);
                    // Outlives the call: ConsultaComprobante advances this talonario unless
                    // ValidaNumeracion points to another one first.
                    TalonarioActual = static_cast<int>(t.entero(QStringLiteral("Talonario")));
                    PermiteModificar = core::ValorLogico(t.texto(QStringLiteral("Modificanumeracion")), true);
                    agotado = false;
                    elegido = true;
                },
                preguntar) != Desenlace::Abandonado;
        if (!seguir) return;
        if (elegido) break;
    }

    Letra = Letra.trimmed();
    // Only a caller that sent no number gets the reserve; a number that came in is kept. If no
    // candidate reached the reserve, branch and number both end up empty.
    if (Numero.isEmpty()) {
        Sucursal = sucursalReserva;
        Numero = numeroReserva;
    }
    // Still set only when no talonario was chosen and at least one was used up. An expired range
    // or another branch alone brings no message.
    if (agotado)
        sesion_.dialogos.mensaje(mensajes::talonariosAgotados(TC.trimmed()), estilo::kSoloAceptar,
                                 kTituloPrograma);
}

// Settles the letter, judges a type marked EXTERNO by its letter alone, then looks for the
// talonario whose range holds the number and checks it. TalonarioActual is input as well as
// result: when the scan finds no range, the talonario chosen earlier is the one checked, and its
// limits give the refusal.
bool Numeracion::ValidaNumeracion(const QString& TC, const QString& Sucursal, const QString& Numero,
                                  QString& Letra, QString& Mensaje, const QString& FechaComprobante) {
    static const QString kLetras = QStringLiteral("A,B,C,E,R,X,M");
    const qint64 nro = numero(Numero);
    bool valido = nro > 0;

    // An empty letter gets through, since QString::contains finds an empty text in any string, and
    // becomes "X" just below.
    if (!kLetras.contains(Letra.trimmed(), Qt::CaseInsensitive)) {
        Mensaje = mensajes::letraNoValida(kLetras);
        return false;
    }
    if (Letra.trimmed().isEmpty()) Letra = QStringLiteral("X");

    const QString codigo = ancho4(TC);
    const QString externo = ClsUtilidades::ValorNulo(sesion_.datos.ValorCampo(
        QStringLiteral("V_TA_CPTE"), codigo, QStringLiteral("EXTERNO"), QStringLiteral("CODIGO")));
    if (!externo.isEmpty() && core::ValorLogico(externo, true)) {
        const bool letraPropia = Letra.trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) != 0 &&
                                 Letra.trimmed().compare(QLatin1String("X"), Qt::CaseInsensitive) != 0;
        // FCC, NDC and NCC need a letter other than R and X: FCC with "A" is valid and with "X" is
        // refused. Other external types pass with any accepted letter, and no range is looked at.
        valido = letraPropia || !enTipos(TC, {"FCC", "NDC", "NCC"});
        if (valido) Mensaje.clear();
        return valido;
    }

    // The talonario whose range holds the number; an external or free-numbered one ends the scan.
    bool libre = false;
    {
        // A column name cannot be a bound value, so ColumnaLetra supplies it and lets only the
        // known letters into the text. Each letter has its own branch column, so one talonario can
        // serve different branches by letter.
        Recordset rs = sesion_.datos.AbrirConsulta(
            QStringLiteral("SELECT * FROM V_TA_CPTE with(nolock) WHERE CODIGO = ? AND %1 = ?")
                .arg(ColumnaLetra(Letra, QStringLiteral("L_SUC_DEFAULT"))),
            {codigo, numero(Sucursal)});
        for (; !rs.Eof(); rs.MoveNext()) {
            const FilaTalonario t(rs);
            const bool esExterno = !t.nulo(QStringLiteral("Externo")) &&
                                   core::ValorLogico(t.texto(QStringLiteral("Externo")), true);
            const qint64 desde = numero(textoDeVariant(t.deLetra(Letra, QStringLiteral("L_NRO_DESDE"))));
            const qint64 hasta = numero(textoDeVariant(t.deLetra(Letra, QStringLiteral("L_NRO_HASTA"))));
            // Limits of 0 and 0 on a talonario that allows its numbering to be changed mean that
            // there is no range to keep to.
            if (esExterno || (core::ValorLogico(t.texto(QStringLiteral("Modificanumeracion")), true) &&
                              desde == 0 && hasta == 0)) {
                libre = true;
                break;
            }
            // Both ends belong to the range. The scan goes on after a match, so with overlapping
            // ranges the last row that fits is kept.
            if (nro >= desde && nro <= hasta)
                TalonarioActual = static_cast<int>(t.entero(QStringLiteral("Talonario")));
        }
    }

    Recordset rs = sesion_.datos.AbrirConsulta(
        QStringLiteral("SELECT * FROM V_TA_CPTE with(nolock) WHERE CODIGO = ? AND TALONARIO = ?"),
        {codigo, TalonarioActual});
    // TalonarioActual may still be 0 or name a talonario this type does not have; the number is
    // then refused.
    if (rs.Eof()) {
        Mensaje = mensajes::kConfigureNumeracion;
        return false;
    }
    const FilaTalonario t(rs);
    rs.Cerrar();
    const QVariant desde = t.deLetra(Letra, QStringLiteral("L_NRO_DESDE"));
    const QVariant hasta = t.deLetra(Letra, QStringLiteral("L_NRO_HASTA"));
    // The scan saw only talonarios of the given branch, so the test for free numbering is repeated
    // on the talonario actually read.
    if (libre || (core::ValorLogico(t.texto(QStringLiteral("Modificanumeracion")), true) &&
                  numero(textoDeVariant(desde)) == 0 && numero(textoDeVariant(hasta)) == 0)) {
        Mensaje.clear();
        return true;
    }

    valido = nro > 0;
    const QString vence = textoDeVariant(t.deLetra(Letra, QStringLiteral("VenceL"))).trimmed();
    if (!FechaComprobante.isEmpty() && !vence.isEmpty()) {
        const auto fechaVence = core::LeerFecha(vence);
        const auto fechaComprobante = core::LeerFecha(FechaComprobante);
        // A voucher dated on the expiry day itself is still accepted, and a date that cannot be
        // read skips the test.
        if (fechaVence && fechaComprobante && fechaVence->date() < fechaComprobante->date()) {
            Mensaje = mensajes::rangoVencido(TC, TalonarioActual);
            valido = false;
        }
    }
    // Clears `valido` as it adds its text, so at most one limit is reported, and none after an
    // expired range. With a range of 100 to 200, 250 fails on NRO HASTA while 200 passes.
    const auto limite = [&](const char* nombre, const QVariant& cota) {
        Mensaje +=
            mensajes::fueraDelLimite(nro, QLatin1String(nombre), textoDeVariant(cota), TalonarioActual);
        valido = false;
    };
    if (valido && nro < numero(textoDeVariant(desde))) limite("NRO DESDE", desde);
    if (valido && nro > numero(textoDeVariant(hasta))) limite("NRO HASTA", hasta);
    // Closes a refusal; it is wiped again when the number is valid, so an accepted number leaves
    // no message. A number of 0 or less gets this text without any limit before it.
    Mensaje += mensajes::kVerifiqueComprobantes;
    if (valido) Mensaje.clear();
    return valido;
}

// The verdict judges the voucher's own number (the counter's new value less one): a number at the
// top of its range is valid, and a refusal names the number typed.
void Numeracion::juzgarNumero(VeredictoNumeracion& veredicto, const QString& tc, const QString& Sucursal,
                              qint64 contador, QString& Letra) {
    QString mensaje;
    // For voucher 125 the counter arrives as 126 and 125 is judged. The empty date leaves expiry
    // out of the verdict.
    veredicto.valido =
        ValidaNumeracion(tc, Sucursal, QString::number(contador - 1), Letra, mensaje, QString());
    veredicto.mensaje = mensaje;
    // Asked again because ValidaNumeracion answers only yes or no, and ConsultaComprobante has to
    // know whether a refusal may be passed over.
    const QString externo = ClsUtilidades::ValorNulo(sesion_.datos.ValorCampo(
        QStringLiteral("V_TA_CPTE"), ancho4(tc), QStringLiteral("EXTERNO"), QStringLiteral("CODIGO")));
    veredicto.externo = !externo.isEmpty() && core::ValorLogico(externo, true);
}

// Judges the number, then looks for the talonario to advance in V_TA_CPTE, next in
// TA_Comprobantes, and finally checks only that the type exists. For voucher 125, Numero comes in
// as 126: the counter is set to 126 and the control row carries "00000125". The caller must run
// the returned statements in its own transaction, or neither takes effect.
VeredictoNumeracion Numeracion::ConsultaComprobante(const QString& TC, const QString& Sistema,
                                                    const QString& Sucursal, const QString& Numero,
                                                    QString& Letra, bool DevolverSentencias,
                                                    QList<SentenciaSql>& Sentencias, bool RegistrarControl,
                                                    bool SinActualizarContador) {
    const QString rutina = QStringLiteral("ConsultaComprobante");
    const PreguntaError preguntar = dialogoDeError(sesion_.util, rutina);
    VeredictoNumeracion veredicto;
    // From here on everything goes by the shared type, the control row included.
    const QString tc = ObtieneTCNumeracion(TC);
    const QString codigo = ancho4(tc);
    const qint64 contador = numero(Numero);
    bool avanzar = true;

    if (ejecutarPaso([&] { juzgarNumero(veredicto, tc, Sucursal, contador, Letra); }, preguntar) ==
        Desenlace::Abandonado) {
        // A commit left from its error dialog commits nothing.
        veredicto.valido = false;
        veredicto.mensaje.clear();
        return veredicto;
    }
    // A refused number is not committed; a type numbered outside the suite goes on.
    if (!veredicto.valido && !veredicto.externo) return veredicto;
    // An external type that was refused for its letter gets here too, so the refusal and its text
    // are withdrawn.
    veredicto.valido = true;
    veredicto.mensaje.clear();

    // Stops the commit when the talonario serves another branch for this letter. The verdict turns
    // invalid and its message carries the right branch, padded to four digits.
    const auto sucursalDistinta = [&](const FilaTalonario& t) {
        const QString suc = textoDeVariant(t.deLetra(Letra, QStringLiteral("L_SUC_DEFAULT")));
        if (numero(Sucursal) == numero(suc)) return false;
        veredicto.sucursalDistinta = true;
        veredicto.valido = false;
        veredicto.mensaje = mensajes::sucursalDeOtroTalonario(Sucursal, TalonarioActual, tc.trimmed(),
                                                              relleno(numero(suc), 4));
        return true;
    };
    // The counter only moves forward: the statement itself keeps a value another workstation has
    // written since the read above.
    const auto actualizacion = [&] {
        // The counter is bound twice, as the new value and as the bound of the condition. With 130
        // already stored, a 126 matches no row and 130 stays; a null counter is written.
        return SentenciaSql{
            QStringLiteral("UPDATE V_TA_CPTE SET %1 = ? WHERE CODIGO = ? AND TALONARIO = ? AND "
                           "(%1 IS NULL OR %1 < ?)")
                .arg(ColumnaLetra(Letra, QStringLiteral("L_ULTIMO_NRO"))),
            {contador, codigo, TalonarioActual, contador}};
    };
    // The row is added when the talonario's system is Contable, when the caller asks for it, or
    // for OC. It goes after the counter update, because the update replaces the whole list.
    const auto agregarControl = [&](const QString& sistemaFila) {
        if (sistemaFila.compare(QLatin1String("Contable"), Qt::CaseInsensitive) != 0 && !RegistrarControl &&
            !esTipo(tc, "OC"))
            return;
        Sentencias.append(
            {QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES (?, ?, ?, ?)"),
             {codigo, relleno(numero(Sucursal), 4), relleno(contador - 1, 8), Letra}});
    };
    const QString momento = core::TextoFechaHora(sesion_.reloj.ahora());

    const bool completo =
        ejecutarPaso(
            [&] {
                // Has to follow juzgarNumero, which may have moved TalonarioActual to the
                // talonario whose range holds the number.
                Recordset rs = sesion_.datos.AbrirConsulta(
                    QStringLiteral("SELECT * FROM V_TA_CPTE with(nolock) WHERE CODIGO = ? AND TALONARIO = ?"),
                    {codigo, TalonarioActual});
                if (!rs.Eof()) {
                    const FilaTalonario t(rs);
                    // `t` holds a copy of the row, so the recordset can be closed before anything
                    // else runs.
                    rs.Cerrar();
                    if (Letra.trimmed().isEmpty()) Letra = QStringLiteral("X");
                    if (sucursalDistinta(t)) return;
                    const QVariant ultimo = t.deLetra(Letra, QStringLiteral("L_ULTIMO_NRO"));
                    // False when the stored counter has already reached the new value: 126 stored
                    // against 126 stays put, while 125 stored advances.
                    if (!ultimo.isNull() && numero(textoDeVariant(ultimo)) + 1 > contador) avanzar = false;
                    if (DevolverSentencias) {
                        // Holding back the counter does not hold back the control row: with
                        // SinActualizarContador, or a counter already ahead, the row is still
                        // added below.
                        if (avanzar && !SinActualizarContador) Sentencias = {actualizacion()};
                        agregarControl(t.texto(QStringLiteral("Sistema")));
                    } else if (avanzar) {
                        sesion_.datos.EjecutarSQL(
                            QStringLiteral("UPDATE V_TA_CPTE SET %1 = ?, FechaHora_Modificacion = ? WHERE "
                                           "CODIGO = ? AND "
                                           "TALONARIO = ?")
                                .arg(ColumnaLetra(Letra, QStringLiteral("L_ULTIMO_NRO"))),
                            {contador, momento, codigo, TalonarioActual});
                    }
                    return;
                }
                rs.Cerrar();
                // An external type can get here, since its validation returns before any talonario
                // is looked for. This table is also keyed by system, so Sistema takes part in the
                // search.
                Recordset tabla = sesion_.datos.AbrirConsulta(
                    QStringLiteral(
                        "SELECT * FROM TA_Comprobantes WHERE CODIGO = ? AND SISTEMA = ? AND TALONARIO = ?"),
                    {codigo, Sistema.trimmed(), TalonarioActual});
                if (!tabla.Eof()) {
                    const FilaTalonario t(tabla);
                    tabla.Cerrar();
                    if (Letra.trimmed().isEmpty()) Letra = QStringLiteral("X");
                    if (sucursalDistinta(t)) return;
                    if (DevolverSentencias) {
                        Sentencias = {actualizacion()};
                        agregarControl(t.texto(QStringLiteral("Sistema")));
                    } else {
                        sesion_.datos.EjecutarSQL(
                            QStringLiteral("UPDATE TA_Comprobantes SET %1 = ?, FechaHora_Modificacion = ? "
                                           "WHERE CODIGO = ? "
                                           "AND SISTEMA = ? AND TALONARIO = ?")
                                .arg(ColumnaLetra(Letra, QStringLiteral("L_ULTIMO_NRO"))),
                            {contador, momento, codigo, Sistema.trimmed(), TalonarioActual});
                    }
                    return;
                }
                tabla.Cerrar();
                // No talonario matches, so only the type itself is left to ask about; with no row
                // at all the person is told.
                Recordset tipo = sesion_.datos.AbrirConsulta(
                    QStringLiteral("SELECT Externo FROM V_TA_CPTE with(nolock) WHERE CODIGO = ?"), {codigo});
                if (tipo.Eof()) {
                    sesion_.dialogos.mensaje(mensajes::kComprobanteNoConfigurado, estilo::kCritico,
                                             trelvada::mensajes::kTituloAtencionMayusculasSinTilde);
                    return;
                }
                // An external type is posted without counter or control statements, so whatever
                // the list held is removed.
                if (core::ValorLogico(tipo.Texto(QStringLiteral("Externo")), true)) Sentencias.clear();
            },
            preguntar) != Desenlace::Abandonado;
    // `externo` is lowered as well: on its own it lets a refused number go on, and an abandoned
    // commit must not pass for one numbered outside.
    if (!completo) {
        veredicto.valido = false;
        veredicto.externo = false;
        veredicto.mensaje.clear();
    }
    return veredicto;
}

}  // namespace trelvada::asientos
