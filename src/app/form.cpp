#include "app/form.h"

namespace tov {

TForm1::TForm1(std::string documentsFolder) : documentsFolder(std::move(documentsFolder)) {
    // Event bindings of the whole window, then window creation.
    shell.bind();
    navigation.bind();
    input.bind();
    records.bind();
    calc.bind();
    view3d.bind();
    files.bind();
    reports.bind();
    carton.bind();
    fire([this] { shell.FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::show() {
    fire([this] { shell.FormShow(); });
}

void TForm1::activate() {
    fire([this] { shell.FormActivate(); });
}

void TForm1::stopForClose() {
    fire([this] {
        calc.stopForClose();
        reports.stopForClose();
    });
}

bool TForm1::close() {
    // Whatever the answer, calculations and reports may run again afterwards.
    calc.closing = false;
    reports.closing = false;
    bool allowed = true;
    fire([&] { allowed = shell.FormCloseQuery(); });
    if (allowed) fire([this] { shell.FormClose(); });
    return allowed;
}

}  // namespace tov
