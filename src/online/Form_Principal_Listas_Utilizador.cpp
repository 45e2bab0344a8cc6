// The user's lists after log-in, the messages button and the event reminder.
#include "shell/Form_Principal.h"

void Form_Principal::Formatar_Grelha_Contactos() {}

void Form_Principal::Formatar_Grelha_Amigos() {}

void Form_Principal::Formatar_Grelha_Mensagens() {}

void Form_Principal::Formatar_Grelha_Eventos() {}

void Form_Principal::Formatar_Grelha_Ficheiros() {}

void Form_Principal::Carregar_Minha_Musica() {}

void Form_Principal::Carregar_Meus_Amigos() {}

void Form_Principal::Carregar_Minhas_Mensagens() {}

void Form_Principal::Carregar_Meus_Contactos() {}

void Form_Principal::Carregar_Meus_eventos() {}

void Form_Principal::Label_Mensagens_Click() {}
