#pragma once
// The printer behind one interface, so that pages go to the real printer in
// the program and into memory in the tests.
//
// A print run is: begin(dpi) once, then for each page drawPage(image), with
// newPage() between pages, and end() once. drawPage stretches the whole
// image over the printer's whole page. Every step reports failure through
// its result and lastError(); after a failed step the caller ends the run.
#include <memory>
#include <string>
#include <vector>

#include <QImage>

namespace tov {

// What printing says when there is no printer to print on, from the
// system's facts: printers installed and whether one is the default. Empty
// when there is a default printer.
std::string printerMissingMessage(int installedPrinters, bool defaultPrinter);

class Printer {
public:
    virtual ~Printer() = default;
    // Whether there is a printer to print on.
    virtual bool available() const = 0;
    // Why not, when available() is false.
    virtual std::string missingMessage() const { return printerMissingMessage(0, false); }
    virtual bool begin(int dotsPerInch) = 0;
    virtual bool drawPage(const QImage& page) = 0;
    virtual bool newPage() = 0;
    virtual bool end() = 0;
    virtual std::string lastError() const = 0;
};

// The system's default printer (through Qt's print support).
class SystemPrinter : public Printer {
public:
    SystemPrinter();
    ~SystemPrinter() override;
    bool available() const override;
    std::string missingMessage() const override;
    bool begin(int dotsPerInch) override;
    bool drawPage(const QImage& page) override;
    bool newPage() override;
    bool end() override;
    std::string lastError() const override { return error_; }

private:
    struct State;
    std::unique_ptr<State> s_;
    std::string error_;
};

// Pages kept in memory, one list of page images per document: the page sink
// of the tests. `present` false plays a machine without a printer;
// `failAtPage` makes drawing that page (1-based, counted over the run) fail.
class MemoryPrinter : public Printer {
public:
    bool available() const override { return present; }
    bool begin(int dotsPerInch) override;
    bool drawPage(const QImage& page) override;
    bool newPage() override;
    bool end() override;
    std::string lastError() const override { return error; }

    bool present = true;
    int failAtPage = 0;
    int dpi = 0;
    bool open = false;
    std::vector<std::vector<QImage>> documents;
    std::string error;

private:
    int drawn_ = 0;
    bool pageStarted_ = false;
};

}  // namespace tov
