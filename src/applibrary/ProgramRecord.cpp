/*
 * Copies the named fields of one service record into a plain structure; counts and votes stay text
 * here, and ProgramDetails turns them into numbers when needed.
 */
#include "applibrary/ProgramRecord.h"

#include "online/Module_Online.h"

ProgramRecord ProgramRecord::fromRecord(const Module_Online::Registo &r) {
  ProgramRecord p;
  p.programa = r.Campo("programa");
  p.titulo = r.Campo("titulo");
  p.descricao = r.Campo("descricao");
  p.downloads = r.Campo("downloads");
  p.observacoes = r.Campo("observacoes");
  p.icon = r.Campo("icon");
  p.logotipo = r.Campo("logotipo");
  p.tela = r.Campo("tela");
  p.avaliacao = r.Campo("avaliacao");
  p.id = r.Campo("id");
  p.site = r.Campo("site");
  return p;
}
