# A small engine that includes a window: the layering check must refuse it.
set(ENGINE_FILES "engine/Reader.cpp;engine/Reader.h")
set(WINDOW_FILES "shell/Form_Janela.cpp;shell/Form_Janela.h;shell/Kit.cpp")
