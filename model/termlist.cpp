// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/termlist.h"

namespace model {

void TermList::reset()
{
    m_terms.assign(1, Term{});
}

void TermList::commit()
{
    m_terms.push_back(Term{});
}

} // namespace model
