#include "clock/core/theme/load_theme.h"

#include "clock/core/render/face_renderer.h"
#include "clock/core/rules/opacity_rules.h"
#include "clock/core/theme/theme_loader.h"

#include <QFileInfo>

namespace tikloom {

void LoadTheme(AppState& state) {
    // A clock's own theme, where it names one that is there; else the first
    // clock's.
    const QString own = state.ThemeFileName.isEmpty()
                            ? QString()
                            : FindThemeFile(state.Layout, state.ThemeFileName);
    if (!own.isEmpty() && QFileInfo::exists(own))
        LoadThemeModelFromFile(state.Layout, own, state.Theme, state.FaceBuffer.ratio());
    else
        LoadThemeModel(state.Layout, state.Theme, state.FaceBuffer.ratio());
    state.Caption.ApplyLanguage(state.Theme.CaptionLanguage);
    // The window keeps its opacity, which the new bounds may not allow.
    ForgetRestingBound(state);
    BuildFace(state);
}

bool UsePixelRatio(AppState& state, double ratio) {
    if (DeviceSide(ratio) == state.FaceBuffer.side()) {
        return false;
    }
    state.FaceBuffer = PixelBuffer(ratio);
    state.FrameBuffer = PixelBuffer(ratio);
    // Again, as the hands image may have a file for the new density.
    LoadTheme(state);
    return true;
}

} // namespace tikloom
