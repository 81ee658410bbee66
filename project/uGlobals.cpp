/*
 * Holds the single settings object that Project() hands out by reference, and builds and frees its
 * containers. Their pointers are null until CreateProjectObjects runs, so it has to come before
 * any use of them.
 */
#include "project/uGlobals.h"

namespace {

TProjectSettings settings;

void Trace(const std::function<void(const char*)>& trace, const char* name)
{
    // Calling an empty std::function would throw, and empty is the default argument.
    if (trace)
        trace(name);
}

} // namespace

TProjectSettings& Project()
{
    return settings;
}

void CreateProjectObjects(const std::function<void(const char*)>& trace)
{
    auto& p = settings;
    p.TitleFont = std::make_unique<TFont>();
    Trace(trace, "title font");
    p.ManualLanguageChoices = std::make_unique<TLanguageList>();
    Trace(trace, "manual language choices");
    p.ProductGroups = std::make_unique<TProductGroupList>();
    Trace(trace, "product-group list");
    p.ButtonLanguages = std::make_unique<TLanguageList>();
    Trace(trace, "button languages");
    p.ManualLanguages = std::make_unique<TLanguageList>();
    Trace(trace, "manual languages");
    p.Buttons = std::make_unique<TButtonList>();
    Trace(trace, "button list");
    p.OperatingSystems = std::make_unique<TOperatingSystemList>();
    Trace(trace, "operating-system list");
}

void FreeProjectObjects(const std::function<void(const char*)>& trace)
{
    auto free = [&](auto& object, const char* name) {
        // The null test lets a second call do nothing and keeps objects never created out of the
        // trace.
        if (object) {
            object.reset();
            Trace(trace, name);
        }
    };
    auto& p = settings;
    free(p.OperatingSystems, "operating-system list");
    free(p.Buttons, "button list");
    free(p.ManualLanguages, "manual languages");
    free(p.ButtonLanguages, "button languages");
    free(p.ProductGroups, "product-group list");
    free(p.ManualLanguageChoices, "manual language choices");
    free(p.TitleFont, "title font");
}

void ResetProjectSettings()
{
    FreeProjectObjects();
    // The assignment alone would destroy the containers in declaration order, title font first;
    // freeing them beforehand keeps the reverse order. Afterwards their pointers are null.
    settings = TProjectSettings();
}
