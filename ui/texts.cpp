// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/texts.h"

#include "drawing/pictureresults.h"

namespace ui {

// Holds the long Chinese help and About texts and words two kinds of short text: the file type
// entry for a picture format and the reason a typed width is refused. The long texts are HTML with
// numbered places left for the caller to fill. Both functions work from their arguments alone and
// keep no state. The entries are views of literals, valid for the whole run, while a width message
// is a new string that quotes the typed text where that helps.
const std::string_view kHelpText = R"(<h3>窗口</h3>
<p>Zelvorin 在圆上均匀地放 N 个点，把每个点 x 用一条弦连到点 y 除以 N 的余数加 1，y 是你输入的函数。</p>
<ul>
<li><b>ε：</b>框：点的个数 N（开始是 180，最多 32767）；旁边的滚动条在 0 到 1800 之间调它。</li>
<li><b>ax^b</b>、<b>ab^x</b>、<b>c</b>：给函数加一项，依次问 a 和 b（常数项只问一个数）。a 或 b 为 0 的项不加。函数显示在上方。</li>
<li><b>清除函数</b>：清空函数，从头输入。</li>
<li><b>Draw</b>：按函数画图；再按一次画在原来的图上。<b>清除屏幕</b>：擦掉图片。</li>
<li><b>显示圆</b>：画出圆本身。<b>标号</b>：给点标号。<b>观察过程</b>：每条弦停十分之一秒，看清画的过程。</li>
<li><b>显示函数</b>：显示或隐藏函数和加项按钮。</li>
<li><b>保存图片</b>：把图片连同函数保存为 BMP 文件。</li>
</ul>
<h3>函数怎么组成</h3>
<p>函数是各项之和：ax^b 是 a 乘 x 的 b 次方，ab^x 是 a 乘 b 的 x 次方，c 是常数。例如按 ax^b，输入 2 和 1，得到 y= 2x，画出的是心脏线。</p>
<h3>图片保存在哪里</h3>
<p><b>保存图片</b>把“Zelvorin 编号.bmp”放在程序旁边；程序的文件夹不能写，或是系统文件夹时，放在图片文件夹（%1），再不行放在主文件夹。提示框会说文件在哪里。<b>另存为</b>让你自己选文件夹和格式：PNG、JPEG、BMP、SVG 或 PDF。</p>
<h3>按键</h3>
<ul>
<li><b>Tab</b>、<b>Shift+Tab</b>：在控件之间移动；<b>空格</b>按下按钮或勾选。</li>
<li><b>Enter</b>：画图（焦点在别的按钮上时按那个按钮）。</li>
<li><b>上</b>、<b>下</b>、<b>PageUp</b>、<b>PageDown</b>、<b>Home</b>、<b>End</b>：在滚动条上调点数。</li>
<li><b>Ctrl+S</b>：保存图片。<b>Ctrl+Shift+S</b>：另存为。<b>Ctrl+C</b>：复制图片（在 ε： 框里复制选中的文字）。<b>Ctrl+P</b>：打印。</li>
<li><b>Esc</b>：停止慢慢画的图，已画的留下。</li>
<li><b>Shift+F10</b>：在任何地方打开图片菜单。<b>菜单键</b>：打开有焦点的控件的菜单：ε： 框里是编辑菜单，滚动条上是滚动菜单，其他地方是图片菜单。</li>
<li><b>F1</b>：这个帮助。</li>
</ul>)";

// The header's extern declaration gives this const external linkage; without that include it would
// be local to this source file.
const std::string_view kAboutText = R"(<h2>Zelvorin</h2>
<p>版本 %1</p>
<p>在圆上画弦图：N 个点，每个点用一条弦连到函数给出的点。</p>
<p>© 2026 The Zelvorin developers</p>
<p>许可证：GPL-3.0-or-later。本程序是自由软件：你可以按照自由软件基金会发布的 GNU 通用公共许可证第 3 版或（由你选择）更新的版本再发布和修改它。本程序不提供任何担保。</p>
<p>使用 Qt %2</p>)";

std::string_view fileTypeFilter(drawing::PictureFormat format)
{
    switch (format) {
    case drawing::PictureFormat::Png:
        return "PNG 图片 (*.png)";
    case drawing::PictureFormat::Svg:
        return "SVG 矢量图 (*.svg)";
    case drawing::PictureFormat::Pdf:
        return "PDF 文档 (*.pdf)";
    case drawing::PictureFormat::Bmp:
        return "BMP 图片 (*.bmp)";
    case drawing::PictureFormat::Jpeg:
        // A space separates the patterns, so names ending in .jpg and .jpeg both match.
        return "JPEG 图片 (*.jpg *.jpeg)";
    }
    return {};
}

std::string widthProblemText(drawing::ExportWidth::Problem problem, std::string_view typed)
{
    using Problem = drawing::ExportWidth::Problem;
    // Built from the limit itself, so the message follows a change of kMaxExportSide.
    const std::string range = "请输入 1 到 " + std::to_string(drawing::kMaxExportSide) + " 之间的整数（像素）";
    switch (problem) {
    case Problem::NotANumber:
        // An empty box or one with only spaces and tabs finds nothing and counts as unfilled;
        // "12a" finds its first character and is quoted instead.
        if (typed.find_first_not_of(" \t") == std::string_view::npos)
            return "没有填写宽度：" + range;
        // The copy is needed because a string_view cannot be joined to a literal with +.
        return "宽度“" + std::string(typed) + "”不是整数：" + range;
    case Problem::TooSmall:
        return "宽度不能为 0：" + range;
    case Problem::TooLarge:
        return "宽度“" + std::string(typed) + "”太大：最多 " + std::to_string(drawing::kMaxExportSide) + " 像素";
    case Problem::None:
        break;
    }
    return {};
}

} // namespace ui
