// Messages and work-file paths of the layout model.
#include "layoutmodel.h"

#include "programfolder.h"

namespace layout {

void Layoutmodell::melde(Symbol symbol, std::string titel, std::string text) {
    Meldung m{symbol, std::move(titel), std::move(text)};
    if (meldungsempfaenger)
        meldungsempfaenger(m);
    meldungen.push_back(std::move(m));
}

std::filesystem::path Layoutmodell::arbeitsdatei(const std::string& name) const {
    return programfolder::workfilePath(programmordner, name);
}

} // namespace layout
