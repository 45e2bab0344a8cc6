# A small engine that includes a window in every form the compiler takes: by path, by
# bare name from the window's own folder, and in angle brackets. engine/Kit.h is an
# engine header that shares a window header's name: the check must leave it alone.
set(ENGINE_FILES
    "engine/Reader.cpp;engine/Reader.h;engine/Kit.h;engine/Writer.cpp;shell/Layout.cpp")
set(WINDOW_FILES "shell/Form_Janela.cpp;shell/Form_Janela.h;shell/Kit.cpp")
