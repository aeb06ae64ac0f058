#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace trelvada::herramientas::json {

// An exact decimal: a 96-bit integer with a power-of-ten scale from 0 to 28, kept without trailing
// zeros in the fraction (1.50 is 1.5).
class Decimal {
  public:
    Decimal() = default;
    // An optional sign, digits with at most one "." and an optional exponent ("e" or "E", optional
    // sign, digits). Anything else fails with error 13, a value out of range with error 6; digits
    // past the 28th decimal are rounded half to even.
    static Decimal desdeTexto(QStringView texto);

    // The number with `punto` as decimal separator, no grouping ("-1.5", "0.25", "2000").
    QString texto(QChar punto = QLatin1Char('.')) const;

    bool negativo() const { return negativo_; }
    int escala() const { return escala_; }
    unsigned __int128 mantisa() const { return mantisa_; }

    friend bool operator==(const Decimal&, const Decimal&) = default;

  private:
    unsigned __int128 mantisa_ = 0;  // below 2^96
    int escala_ = 0;
    bool negativo_ = false;
};

class Diccionario;
class Lista;

// A value of the tree the reader returns: empty (no value), null, Boolean, decimal number, text,
// dictionary or list. Dictionaries and lists are shared objects, as the scripting runtime's are.
class Valor {
  public:
    enum class Tipo { Vacio, Nulo, Booleano, Numero, Texto, Diccionario, Lista };
    struct Nulo {
        friend bool operator==(Nulo, Nulo) { return true; }
    };

    Valor() = default;
    explicit Valor(Nulo) : v_(Nulo{}) {}
    explicit Valor(bool b) : v_(b) {}
    explicit Valor(Decimal d) : v_(d) {}
    explicit Valor(QString t) : v_(std::move(t)) {}
    explicit Valor(std::shared_ptr<Diccionario> d) : v_(std::move(d)) {}
    explicit Valor(std::shared_ptr<Lista> l) : v_(std::move(l)) {}

    Tipo tipo() const { return static_cast<Tipo>(v_.index()); }
    bool esObjeto() const { return tipo() == Tipo::Diccionario || tipo() == Tipo::Lista; }

    bool booleano() const { return std::get<bool>(v_); }
    const Decimal& numero() const { return std::get<Decimal>(v_); }
    const QString& texto() const { return std::get<QString>(v_); }
    const Diccionario& diccionario() const { return *std::get<std::shared_ptr<Diccionario>>(v_); }
    const Lista& lista() const { return *std::get<std::shared_ptr<Lista>>(v_); }

  private:
    std::variant<std::monostate, Nulo, bool, Decimal, QString, std::shared_ptr<Diccionario>,
                 std::shared_ptr<Lista>>
        v_;
};

// Keys compared exactly (case counts), members in the order they were added.
class Diccionario {
  public:
    // Fails with error 457 when the key is already present; nothing is added then.
    void agregar(QString clave, Valor valor);
    bool contiene(const QString& clave) const { return indice(clave) >= 0; }
    // The member's value; empty when the key is not present.
    const Valor& valor(const QString& clave) const;

    qsizetype cantidad() const { return static_cast<qsizetype>(miembros_.size()); }
    const std::vector<std::pair<QString, Valor>>& miembros() const { return miembros_; }

  private:
    qsizetype indice(const QString& clave) const;

    std::vector<std::pair<QString, Valor>> miembros_;
    QHash<QString, qsizetype> indices_;  // built once the dictionary is no longer small
};

// Items numbered from 1 in the order they were added.
class Lista {
  public:
    void agregar(Valor valor) { items_.push_back(std::move(valor)); }
    qsizetype cantidad() const { return static_cast<qsizetype>(items_.size()); }
    // Item i, counted from 1.
    const Valor& item(qsizetype i) const { return items_.at(static_cast<size_t>(i - 1)); }
    const std::vector<Valor>& items() const { return items_; }

  private:
    std::vector<Valor> items_;
};

}  // namespace trelvada::herramientas::json
