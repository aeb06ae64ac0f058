#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace trelvada::sesion {

// One line of "BASES.TXT".
struct ConexionRegistrada {
    QString nombre;  // "BASE / SERVIDOR": the list's text and the key of look-ups
    QString base;
    QString usuario;   // the database sign-in's user
    QString clave;     // always written empty: no secret is kept in this file
    QString servidor;  // as typed; may carry ":port", or a leading "#" for Oracle
};

// The local list of registered connections: a single-byte text file, one record of five
// comma-separated fields per line, lines ended by CR LF. A record may also be preceded by a lone
// CR (an append after a last line without its line break), so readers take CR, LF or both as the
// end of a record. Fields hold no comma, no double quote and no line break: the writer refuses them.
class RegistroBases {
  public:
    explicit RegistroBases(QString ruta = rutaPorDefecto());

    // "BASES.TXT" in the program's folder.
    static QString rutaPorDefecto();
    const QString& ruta() const { return ruta_; }
    bool existe() const;

    // Every record in file order, blank names included. A file that exists but cannot be read
    // raises ErrorTrelvada; a missing file reads as no records.
    QList<ConexionRegistrada> leer() const;
    // The names to list: those not blank after trimming, in file order, duplicates included.
    QList<QString> nombres() const;
    // The first record whose trimmed name equals the trimmed `nombre` exactly (case counts).
    std::optional<ConexionRegistrada> buscar(const QString& nombre) const;

    // Appends one record (each field trimmed; the server gets "#" in front for Oracle). The
    // password field is written empty. Raises ErrorTrelvada when a value cannot be stored (see
    // valorAdmisible) or the file cannot be written; the file is then unchanged.
    void AgregaConexionBases(const QString& nombre, const QString& base, const QString& usuario,
                             const QString& servidor, bool esOracle);

    // False for a value that would break the file's records: a comma, a double quote, a line
    // break, or a character the single-byte file cannot hold.
    static bool valorAdmisible(const QString& valor);
    // The record's line without its line break.
    static QString componer(const ConexionRegistrada& c);
    static ConexionRegistrada interpretar(const QString& linea);

  private:
    QString ruta_;
};

}  // namespace trelvada::sesion
