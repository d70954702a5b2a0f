<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>ConditionsFile</name>
    <message>
        <source>%1を数値として書けません。</source>
        <translation>The %1 cannot be written as a number.</translation>
    </message>
    <message>
        <source>焦点 - 回転中心間距離</source>
        <translation>source-axis distance</translation>
    </message>
    <message>
        <source>回転方向の線束の大きさ</source>
        <translation>beam size in the rotation direction</translation>
    </message>
    <message>
        <source>体軸方向の線束の大きさ</source>
        <translation>beam size along the body axis</translation>
    </message>
    <message>
        <source>ファントムの a</source>
        <translation>phantom&apos;s a</translation>
    </message>
    <message>
        <source>ファントムの b</source>
        <translation>phantom&apos;s b</translation>
    </message>
    <message>
        <source>ヒストリー数</source>
        <translation>number of histories</translation>
    </message>
    <message>
        <source>最後の方向の番号</source>
        <translation>number of the last direction</translation>
    </message>
    <message>
        <source>方向の距離</source>
        <translation>distance of a direction</translation>
    </message>
    <message>
        <source>濾過</source>
        <translation>filtration</translation>
    </message>
    <message>
        <source>エネルギー</source>
        <translation>energy</translation>
    </message>
    <message>
        <source>フルエンス</source>
        <translation>fluence</translation>
    </message>
    <message>
        <source>%1 を作成できません（%2）。</source>
        <translation>%1 cannot be created (%2).</translation>
    </message>
    <message>
        <source>%1 を置き換えられません（%2）。</source>
        <translation>%1 cannot be replaced (%2).</translation>
    </message>
</context>
<context>
    <name>EngineLauncher</name>
    <message>
        <source>%1 を起動できません。</source>
        <translation>%1 cannot be started.</translation>
    </message>
    <message>
        <source>計算プログラム %1 が見つかりません（このプログラムと同じフォルダ、作業フォルダ %2、PATH のいずれにもありません）。</source>
        <translation>The calculation program %1 was not found (it is neither beside this program, nor in the working folder %2, nor on PATH).</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Orvell 22</source>
        <translation>Orvell 22</translation>
    </message>
    <message>
        <source>Orvell-22</source>
        <translation>Orvell-22</translation>
    </message>
    <message>
        <source>レーストラック形断面の</source>
        <translation>Soft-tissue phantom</translation>
    </message>
    <message>
        <source>軟部組織ファントム</source>
        <translation>of racetrack section</translation>
    </message>
    <message>
        <source>Ｘ線CT撮影時の被写体内線量分布計算</source>
        <translation>Dose distribution in X-ray CT</translation>
    </message>
    <message>
        <source>（モンテカルロシミュレーション）</source>
        <translation>(Monte Carlo simulation)</translation>
    </message>
    <message>
        <source>以下のデータが必要です</source>
        <translation>A run needs:</translation>
    </message>
    <message>
        <source>１．別ソフト Lumivane で作成された</source>
        <translation>1. The X-ray spectrum file of the beam,</translation>
    </message>
    <message>
        <source>線束内のＸ線スペクトル分布データファイル</source>
        <translation>made with the separate program Lumivane</translation>
    </message>
    <message>
        <source>２．焦点 - 回転中心間距離</source>
        <translation>2. Source-axis distance</translation>
    </message>
    <message>
        <source>３．線束の大きさ（回転方向、体軸方向）</source>
        <translation>3. Beam size (rotation, body axis)</translation>
    </message>
    <message>
        <source>（ノンヘリカル・コーンビーム CT を想定）</source>
        <translation>(assumes non-helical cone-beam CT)</translation>
    </message>
    <message>
        <source>新規計算</source>
        <translation>New run</translation>
    </message>
    <message>
        <source>結果検索</source>
        <translation>Results</translation>
    </message>
    <message>
        <source> bye bye </source>
        <translation> bye bye </translation>
    </message>
    <message>
        <source>表示言語（選ぶとすぐに切り替わります）</source>
        <translation>Language of the windows (changes at once)</translation>
    </message>
    <message>
        <source>バージョン %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>  Dose distribution</source>
        <translation>  Dose distribution</translation>
    </message>
    <message>
        <source>ファイルを選択</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>このファイルデータ</source>
        <translation>Data of this file</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Axial 線量分布画像上で</source>
        <translation>Move the mouse over</translation>
    </message>
    <message>
        <source>マウスを動かすと</source>
        <translation>the axial dose maps</translation>
    </message>
    <message>
        <source>線量が表示されます</source>
        <translation>to see the dose there</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Primary dose</source>
        <translation>Primary dose</translation>
    </message>
    <message>
        <source>Scattered dose</source>
        <translation>Scattered dose</translation>
    </message>
    <message>
        <source>Total dose</source>
        <translation>Total dose</translation>
    </message>
    <message>
        <source>Total dose (sagittal plane)</source>
        <translation>Total dose (sagittal plane)</translation>
    </message>
    <message>
        <source>Z = 0</source>
        <translation>Z = 0</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Axial plane Y =</source>
        <translation>Axial plane Y =</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>X =</source>
        <translation>X =</translation>
    </message>
    <message>
        <source>Z =</source>
        <translation>Z =</translation>
    </message>
    <message>
        <source>ここで表示される線量（％）は、次式で定義した相対値です</source>
        <translation>The dose (%) shown here is a relative value, defined as</translation>
    </message>
    <message>
        <source>軟部組織吸収線量</source>
        <translation>Soft-tissue absorbed dose</translation>
    </message>
    <message>
        <source>ファントムなしの時の、回転中心における空気カーマ</source>
        <translation>Air kerma at the rotation centre without the phantom</translation>
    </message>
    <message>
        <source>× 100 （％）</source>
        <translation>× 100 (%)</translation>
    </message>
    <message>
        <source>中央より&#x3000;&#x3000;&#x3000; &#x3000;mm    クリックで Axial plane を決定</source>
        <translation>Distance              mm    Click to choose the axial plane</translation>
    </message>
    <message>
        <source>K =</source>
        <translation>K =</translation>
    </message>
    <message>
        <source>ファントムなしで測定した回転中心の空気カーマ（mGy）。
入力すると線量を mGy で表示します。空欄なら %。</source>
        <translation>Air kerma measured at the rotation centre without the phantom (mGy).
With a value the doses are shown in mGy; empty: in %.</translation>
    </message>
    <message>
        <source>mGy</source>
        <translation>mGy</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>カラースケールの上限（表示中の単位）。
空欄で既定の 100 %、「自動」で表示面の 99 パーセンタイル。</source>
        <translation>Top of the colour scale (in the shown unit).
Empty: the default 100 %; &quot;Auto&quot;: the 99th percentile of the shown plane.</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>σ/D マップ</source>
        <translation>σ/D map</translation>
    </message>
    <message>
        <source>Total dose の図に全線量の相対標準誤差 σ/D（%）を表示します（不確かさファイルがある結果のみ）。</source>
        <translation>Shows the relative standard error σ/D (%) of the total dose in the Total dose map (only for results with an uncertainty file).</translation>
    </message>
    <message>
        <source>結果は読み込みましたが、不確かさファイルは使えません。</source>
        <translation>The result was loaded, but its uncertainty file cannot be used.</translation>
    </message>
    <message>
        <source>σ/D %</source>
        <translation>σ/D %</translation>
    </message>
    <message>
        <source>空気カーマは 0 より大きく %1 mGy 以下の数値で入力してください。</source>
        <translation>Enter the air kerma as a number above 0 and at most %1 mGy.</translation>
    </message>
    <message>
        <source>カラースケールの上限は 0 より大きい数値で入力してください。</source>
        <translation>Enter the top of the colour scale as a number above 0.</translation>
    </message>
    <message>
        <source>Total dose  σ/D (%)</source>
        <translation>Total dose  σ/D (%)</translation>
    </message>
    <message>
        <source>ROI  %1 cells</source>
        <translation>ROI  %1 cells</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Primary</translation>
    </message>
    <message>
        <source>Scattered</source>
        <translation>Scattered</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>(no phantom cell)</source>
        <translation>(no phantom cell)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>線量サマリーの表示と、CSV・3D 線量・DICOM RT Dose・画像の書き出し</source>
        <translation>The dose summary, and saving CSV, 3-D dose, DICOM RT Dose or a picture</translation>
    </message>
    <message>
        <source>線量サマリー…</source>
        <translation>Dose summary…</translation>
    </message>
    <message>
        <source>サマリー CSV…</source>
        <translation>Summary CSV…</translation>
    </message>
    <message>
        <source>プロファイル CSV（x, y, z 方向）…</source>
        <translation>Profiles CSV (x, y, z)…</translation>
    </message>
    <message>
        <source>3D 線量（MetaImage .mhd / NRRD .nrrd）…</source>
        <translation>3-D dose (MetaImage .mhd / NRRD .nrrd)…</translation>
    </message>
    <message>
        <source>DICOM RT Dose（Total）…</source>
        <translation>DICOM RT Dose (total)…</translation>
    </message>
    <message>
        <source>画像 PNG…</source>
        <translation>Picture PNG…</translation>
    </message>
    <message>
        <source>プロファイル CSV</source>
        <translation>Profiles CSV</translation>
    </message>
    <message>
        <source>プロファイルが通る点 X, Y, Z（mm、中心から。Y は体軸方向）:</source>
        <translation>Point the profiles pass through, X, Y, Z (mm from the centre; Y along the body axis):</translation>
    </message>
    <message>
        <source>書き出せませんでした。</source>
        <translation>Nothing was saved.</translation>
    </message>
    <message>
        <source>サマリー CSV</source>
        <translation>Summary CSV</translation>
    </message>
    <message>
        <source>点は X,Y,Z（mm、カンマ区切り）で入力してください。</source>
        <translation>Enter the point as X,Y,Z (mm, separated by commas).</translation>
    </message>
    <message>
        <source>この点ではプロファイルを作れません。</source>
        <translation>No profiles can be made through this point.</translation>
    </message>
    <message>
        <source>3D 線量</source>
        <translation>3-D dose</translation>
    </message>
    <message>
        <source>DICOM RT Dose</source>
        <translation>DICOM RT Dose</translation>
    </message>
    <message>
        <source>画像 PNG</source>
        <translation>Picture PNG</translation>
    </message>
    <message>
        <source>write error: %1: %2</source>
        <translation>write error: %1: %2</translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <source>Phantom</source>
        <translation>Phantom</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Racetrack model</source>
        <translation>Racetrack model</translation>
    </message>
    <message>
        <source>side view (body axis)</source>
        <translation>side view (body axis)</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>*** 入力に誤りがあります ***</source>
        <translation>*** There is an error in the input ***</translation>
    </message>
    <message>
        <source>計算プログラムのコンソール画面は、計算を始める前と、結果を保存した後の 2 回、Enter キーが押されるのを待ちます。そのたびに Enter キーを押してください。</source>
        <translation>The calculation program&apos;s console waits for the Enter key twice: before the calculation starts and after the result is saved. Press Enter each time.</translation>
    </message>
    <message>
        <source>Orvell 22</source>
        <translation>Orvell 22</translation>
    </message>
    <message>
        <source>前画面へ戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>シミュレーション スタート</source>
        <translation>Start simulation</translation>
    </message>
    <message>
        <source>フォルダ %1 を開けません。</source>
        <translation>The folder %1 cannot be opened.</translation>
    </message>
    <message>
        <source>①</source>
        <translation>①</translation>
    </message>
    <message>
        <source>Lumivane で計算された</source>
        <translation>X-ray spectrum data</translation>
    </message>
    <message>
        <source>Ｘ線スペクトル分布データ</source>
        <translation>made with Lumivane:</translation>
    </message>
    <message>
        <source>ファイルを選択して下さい</source>
        <translation>please choose a file</translation>
    </message>
    <message>
        <source>このファイルのコメント</source>
        <translation>Comment of this file</translation>
    </message>
    <message>
        <source>OK,  グラフ表示</source>
        <translation>OK,  show graphs</translation>
    </message>
    <message>
        <source>Ｘ線スペクトル（方向別）</source>
        <translation>Spectra by direction</translation>
    </message>
    <message>
        <source>総濾過 ＋ ボウタイフィルタ透過長</source>
        <translation>Filtration + bowtie path length</translation>
    </message>
    <message>
        <source>②</source>
        <translation>②</translation>
    </message>
    <message>
        <source>焦点 - 回転中心間距離 ＝</source>
        <translation>Source-axis distance =</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>回転中心における線束の大きさ</source>
        <translation>Beam size at the isocentre</translation>
    </message>
    <message>
        <source>回転方向 (10cm以上)＝</source>
        <translation>Rotation (≥ 10 cm) =</translation>
    </message>
    <message>
        <source>体軸方向 (1cm以上)＝</source>
        <translation>Body axis (≥ 1 cm) =</translation>
    </message>
    <message>
        <source>③</source>
        <translation>③</translation>
    </message>
    <message>
        <source>被写体ファントム</source>
        <translation>Phantom</translation>
    </message>
    <message>
        <source>参 照</source>
        <translation>View</translation>
    </message>
    <message>
        <source>レーストラック形断面軟部組織</source>
        <translation>Soft tissue, racetrack section</translation>
    </message>
    <message>
        <source>長さ (length) ＝            一定</source>
        <translation>Length (fixed) =</translation>
    </message>
    <message>
        <source>40 cm</source>
        <translation>40 cm</translation>
    </message>
    <message>
        <source>a =</source>
        <translation>a =</translation>
    </message>
    <message>
        <source>max : 20</source>
        <translation>max : 20</translation>
    </message>
    <message>
        <source>b =</source>
        <translation>b =</translation>
    </message>
    <message>
        <source>④</source>
        <translation>④</translation>
    </message>
    <message>
        <source>モンテカルロシミュレーション</source>
        <translation>Monte Carlo simulation</translation>
    </message>
    <message>
        <source>ヒストリー数 ＝</source>
        <translation>Histories =</translation>
    </message>
    <message>
        <source>結果保存ファイル名 (拡張子なし)</source>
        <translation>Result name (no extension)</translation>
    </message>
    <message>
        <source>厳密計算（既定）: 計算プログラムを従来どおりオプションなしで起動し、1 コアで規定の手順どおりに計算します。
並列計算: orvcalc --threads N --model refined --scoring track で N コアを使います。
  refined モデル: 管球の連続回転、正確な入射点、回転中心での空気カーマを基準とします。
  track-length スコアリング: 光子の飛跡長から線量の期待値を集計し、統計誤差が小さくなります。
  結果と並んで不確かさファイル（NAME.orv2.sigma）を書きます。</source>
        <translation>Exact (the default): starts the calculation program without options, as always, and calculates on 1 core by the standard rules.
Parallel: orvcalc --threads N --model refined --scoring track uses N cores.
  refined model: continuous tube rotation, exact entry points, the air kerma at the rotation centre as reference.
  track-length scoring: the expected dose along each photon track; smaller statistical errors.
  It writes an uncertainty file (NAME.orv2.sigma) beside the result.</translation>
    </message>
    <message>
        <source>厳密（1 コア）</source>
        <translation>Exact (1 core)</translation>
    </message>
    <message>
        <source>並列計算</source>
        <translation>Parallel</translation>
    </message>
    <message>
        <source> コア</source>
        <translation> cores</translation>
    </message>
    <message>
        <source>並列計算: refined モデル ＋ track-length スコアリング（σ ファイル付き）</source>
        <translation>Parallel: refined model + track-length scoring (with σ file)</translation>
    </message>
    <message>
        <source>ドライブ %1 を読み込めません。</source>
        <translation>The drive %1 cannot be read.</translation>
    </message>
    <message>
        <source>ファイル %1 を読み込めません。
%2</source>
        <translation>The file %1 cannot be read.
%2</translation>
    </message>
    <message>
        <source>ファイルが選択されていません</source>
        <translation>No file has been selected</translation>
    </message>
    <message>
        <source>スペクトルデータファイル %1 を読み込めません。
%2</source>
        <translation>The spectrum data file %1 cannot be read.
%2</translation>
    </message>
    <message>
        <source>*** 計算終了までしばらくお待ちください。 ***</source>
        <translation>*** Please wait until the calculation has finished. ***</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>ヘルプ（利用者ガイド）が見つかりません。</source>
        <translation>The help (user guide) was not found.</translation>
    </message>
    <message>
        <source>%1 を探しました。</source>
        <translation>Looked in %1.</translation>
    </message>
    <message>
        <source>Orvell-22 ヘルプ - %1</source>
        <translation>Orvell-22 help - %1</translation>
    </message>
    <message>
        <source>ヘルプ (F1)</source>
        <translation>Help (F1)</translation>
    </message>
</context>
<context>
    <name>ResultFile</name>
    <message>
        <source>結果ファイル %1 を読めません: %2</source>
        <translation>The result file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>焦点-回転中心間距離</source>
        <translation>the source-axis distance</translation>
    </message>
    <message>
        <source>回転方向の線束の大きさ</source>
        <translation>the beam size in the rotation direction</translation>
    </message>
    <message>
        <source>体軸方向の線束の大きさ</source>
        <translation>the beam size along the body axis</translation>
    </message>
    <message>
        <source>ファントムサイズ a</source>
        <translation>the phantom size a</translation>
    </message>
    <message>
        <source>ファントムサイズ b</source>
        <translation>the phantom size b</translation>
    </message>
    <message>
        <source>ヒストリー数</source>
        <translation>the number of histories</translation>
    </message>
    <message>
        <source>（%1 行目）</source>
        <translation> (line %1)</translation>
    </message>
    <message>
        <source>成分 %1, y = %2, z = %3, x = %4</source>
        <translation>component %1, y = %2, z = %3, x = %4</translation>
    </message>
    <message>
        <source>ファイルが空です</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>ヘッダーが途中で終わっています（%1 がありません）</source>
        <translation>the header ends early (%1 is missing)</translation>
    </message>
    <message>
        <source>%1 が数値ではありません: &quot;%2&quot;%3</source>
        <translation>%1 is not a number: &quot;%2&quot;%3</translation>
    </message>
    <message>
        <source>%1 が範囲外です（絶対値が %2 cm を超えています）%3</source>
        <translation>%1 is out of range (its magnitude is above %2 cm)%3</translation>
    </message>
    <message>
        <source>線量データが大きすぎます（%1 の値の大きさが 1E+100 以上）%2</source>
        <translation>a dose is too large (the magnitude of %1 is 1E+100 or more)%2</translation>
    </message>
    <message>
        <source>線量データが途中で終わっています（%1 以降の値がありません）</source>
        <translation>the doses end early (no values from %1 on)</translation>
    </message>
    <message>
        <source>線量データが数値ではありません: &quot;%1&quot;（%2）%3</source>
        <translation>a dose is not a number: &quot;%1&quot; (%2)%3</translation>
    </message>
    <message>
        <source>ファイルを開けません</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>読み込み中にエラーが発生しました</source>
        <translation>an error occurred while reading</translation>
    </message>
</context>
<context>
    <name>SetupChecks</name>
    <message>
        <source>範囲外</source>
        <translation>out of range</translation>
    </message>
    <message>
        <source>%1 %2 以下にしてください（入力値 %3）。</source>
        <translation>%1 must be at most %2 (entered: %3).</translation>
    </message>
    <message>
        <source>体軸方向の線束の大きさは %1 以上にしてください。</source>
        <translation>The beam size along the body axis must be at least %1.</translation>
    </message>
    <message>
        <source>回転方向の線束の大きさは %1 以上にしてください。</source>
        <translation>The beam size in the rotation direction must be at least %1.</translation>
    </message>
    <message>
        <source>回転方向の線束の大きさは</source>
        <translation>The beam size in the rotation direction</translation>
    </message>
    <message>
        <source>体軸方向の線束の大きさは</source>
        <translation>The beam size along the body axis</translation>
    </message>
    <message>
        <source>ファントムの a は 0 cm 以上にしてください（入力値 %1）。</source>
        <translation>The phantom&apos;s a must be at least 0 cm (entered: %1).</translation>
    </message>
    <message>
        <source>ファントムの a は</source>
        <translation>The phantom&apos;s a</translation>
    </message>
    <message>
        <source>ファントムの b は 0 cm より大きくしてください（入力値 %1）。</source>
        <translation>The phantom&apos;s b must be above 0 cm (entered: %1).</translation>
    </message>
    <message>
        <source>ファントムの b は</source>
        <translation>The phantom&apos;s b</translation>
    </message>
    <message>
        <source>焦点 - 回転中心間距離は</source>
        <translation>The source-axis distance</translation>
    </message>
    <message>
        <source>焦点 - 回転中心間距離は、焦点がファントムの外に出るよう %1 cm より大きくしてください（入力値 %2、a = %3、b = %4）。</source>
        <translation>The source-axis distance must be above %1 cm, so that the focus lies outside the phantom (entered: %2, a = %3, b = %4).</translation>
    </message>
    <message>
        <source>ヒストリー数は %1 以上 %2 以下にしてください（入力値 %3）。</source>
        <translation>The number of histories must be from %1 to %2 (entered: %3).</translation>
    </message>
    <message>
        <source>結果保存ファイル名が空です。名前を入力してください。</source>
        <translation>The result name is empty. Enter a name.</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>結果保存ファイル名「%1」は使えません。フォルダを含まず、入力ファイル（%2）とも異なる名前にしてください。</source>
        <translation>The result name &quot;%1&quot; cannot be used. Choose a name without a folder that differs from the input files (%2).</translation>
    </message>
    <message>
        <source>ファントム（a = %1、b = %2）が線量グリッドより大きいため、線量は中心から ±%3 mm × ±%4 mm の範囲しか記録されません。このまま計算を開始します。</source>
        <translation>The phantom (a = %1, b = %2) is larger than the dose grid, so the dose is recorded only within ±%3 mm × ±%4 mm of the centre. The calculation starts as it is.</translation>
    </message>
</context>
<context>
    <name>SpectrumFile</name>
    <message>
        <source>%1 を開けません（%2）</source>
        <translation>%1 cannot be opened (%2)</translation>
    </message>
    <message>
        <source>%1 の数値がありません（&quot;%2&quot;）</source>
        <translation>no number for the %1 (&quot;%2&quot;)</translation>
    </message>
    <message>
        <source>%1 が有限の数値ではありません（&quot;%2&quot;）</source>
        <translation>the %1 is not a finite number (&quot;%2&quot;)</translation>
    </message>
    <message>
        <source>%1 の %2 行目、%3 項目: %4</source>
        <translation>%1, line %2, item %3: %4</translation>
    </message>
    <message>
        <source>%1 は %2 行目で終わっていて、%3 がありません</source>
        <translation>%1 ends at line %2 without the %3</translation>
    </message>
    <message>
        <source>%1 は空のファイルです（コメント行がありません）</source>
        <translation>%1 is empty (it has no comment line)</translation>
    </message>
    <message>
        <source>%1 の %2 行目の後で読み込みエラーが発生しました</source>
        <translation>a read error occurred in %1 after line %2</translation>
    </message>
    <message>
        <source>最後の方向の番号 N</source>
        <translation>number N of the last direction</translation>
    </message>
    <message>
        <source>最後の方向の番号 N が %1 です。0 から %2 までの整数でなければなりません</source>
        <translation>the number N of the last direction is %1; it must be a whole number from 0 to %2</translation>
    </message>
    <message>
        <source>方向 %1 の%2</source>
        <translation>%2 of direction %1</translation>
    </message>
    <message>
        <source>距離</source>
        <translation>distance</translation>
    </message>
    <message>
        <source>濾過</source>
        <translation>filtration</translation>
    </message>
    <message>
        <source>フルエンス</source>
        <translation>fluence</translation>
    </message>
    <message>
        <source>距離の行の見出し</source>
        <translation>label of the distance row</translation>
    </message>
    <message>
        <source>方向 0 の距離が %1 cm です。フィルタの形は中心（距離 0）から始まらなければなりません</source>
        <translation>the distance of direction 0 is %1 cm; the filter profile must start at the centre (distance 0)</translation>
    </message>
    <message>
        <source>%1 %2 cm が、前の方向の距離 %3 cm より大きくありません。距離は外へ向かって増えなければなりません</source>
        <translation>the %1 %2 cm is not above the previous direction&apos;s distance %3 cm; the distances must increase outwards</translation>
    </message>
    <message>
        <source>%1 %2 cm が上限 %3 cm を超えています</source>
        <translation>the %1 %2 cm is above the limit of %3 cm</translation>
    </message>
    <message>
        <source>2 行目の見出し</source>
        <translation>label of the second row</translation>
    </message>
    <message>
        <source>2 行目の値</source>
        <translation>value of the second row</translation>
    </message>
    <message>
        <source>濾過の行の見出し</source>
        <translation>label of the filtration row</translation>
    </message>
    <message>
        <source>%1 %2 mm Al が 0 から %3 mm の範囲にありません</source>
        <translation>the %1 %2 mm Al is not within 0 to %3 mm</translation>
    </message>
    <message>
        <source>エネルギー区分 %1 の%2</source>
        <translation>%2 in energy bin %1</translation>
    </message>
    <message>
        <source>エネルギー</source>
        <translation>energy</translation>
    </message>
    <message>
        <source>%1が負です（%2）</source>
        <translation>the %1 is negative (%2)</translation>
    </message>
    <message>
        <source>%1 の %2 行目から %3 行目: 方向 0 のフルエンスの合計が%4。スペクトルを正規化できません</source>
        <translation>%1, lines %2 to %3: the sum of the fluences of direction 0 %4; the spectrum cannot be normalised</translation>
    </message>
    <message>
        <source>大きすぎます</source>
        <translation>is too large</translation>
    </message>
    <message>
        <source>正ではありません（すべての区分で 0）</source>
        <translation>is not positive (0 in every bin)</translation>
    </message>
</context>
<context>
    <name>SummaryDialog</name>
    <message>
        <source>中心（100 mm 電離箱）</source>
        <translation>Centre (100 mm chamber)</translation>
    </message>
    <message>
        <source>周辺 上面から 1 cm</source>
        <translation>Periphery 1 cm below the top</translation>
    </message>
    <message>
        <source>周辺 端から 1 cm</source>
        <translation>Periphery 1 cm inside the end</translation>
    </message>
    <message>
        <source>周辺 平均</source>
        <translation>Periphery mean</translation>
    </message>
    <message>
        <source>加重 1/3 中心 + 2/3 周辺</source>
        <translation>Weighted 1/3 centre + 2/3 periphery</translation>
    </message>
    <message>
        <source>ファントム全体の平均</source>
        <translation>Mean over the phantom</translation>
    </message>
    <message>
        <source>最大 Primary のセル</source>
        <translation>Cell of the highest primary</translation>
    </message>
    <message>
        <source>最大 Scattered のセル</source>
        <translation>Cell of the highest scattered</translation>
    </message>
    <message>
        <source>最大 Total のセル</source>
        <translation>Cell of the highest total</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Primary</translation>
    </message>
    <message>
        <source>Scattered</source>
        <translation>Scattered</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>位置 x, y, z (mm)</source>
        <translation>Position x, y, z (mm)</translation>
    </message>
    <message>
        <source>CSV 保存…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>線量サマリー  %1</source>
        <translation>Dose summary  %1</translation>
    </message>
    <message>
        <source>グリッド外</source>
        <translation>outside the grid</translation>
    </message>
    <message>
        <source>単位 mGy: 線量（空気カーマに対する比）× 入力した空気カーマ。</source>
        <translation>Unit mGy: the dose (relative to the air kerma) × the air kerma entered.</translation>
    </message>
    <message>
        <source>単位 %: ファントムなしの時の、回転中心における空気カーマに対する百分率。</source>
        <translation>Unit %: percent of the air kerma at the rotation centre without the phantom.</translation>
    </message>
    <message>
        <source> 電離箱の体積は 10 × 100 × 10 mm（x, y, z）。最大のセルの位置は中心からの |x|, |y|, |z|（8 つの鏡像すべて）。</source>
        <translation> The chamber volume is 10 × 100 × 10 mm (x, y, z). The position of a highest cell is |x|, |y|, |z| from the centre (all eight mirror images).</translation>
    </message>
    <message>
        <source> ± は標準誤差の上限（セルの σ の平均）。</source>
        <translation> ± is an upper bound of the standard error (the mean σ of the cells).</translation>
    </message>
</context>
<context>
    <name>UncertaintyFile</name>
    <message>
        <source>不確かさファイル %1 を読めません: %2</source>
        <translation>The uncertainty file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>（%1 行目）</source>
        <translation> (line %1)</translation>
    </message>
    <message>
        <source>1 行目が &quot;%1&quot; ではありません</source>
        <translation>the first line is not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; の行がないままファイルが終わっています</source>
        <translation>the file ends without the line &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;キー: 値&quot; の形ではありません: &quot;%1&quot;%2</source>
        <translation>not of the form &quot;key: value&quot;: &quot;%1&quot;%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; が 16 進 8 桁（小文字）ではありません: &quot;%2&quot;</source>
        <translation>&quot;%1&quot; is not 8 lower-case hexadecimal digits: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>成分 %1, y = %2, z = %3, x = %4</source>
        <translation>component %1, y = %2, z = %3, x = %4</translation>
    </message>
    <message>
        <source>標準誤差のデータが途中で終わっています（%1 以降の値がありません）</source>
        <translation>the standard errors end early (no values from %1 on)</translation>
    </message>
    <message>
        <source>標準誤差が数値ではありません: &quot;%1&quot;（%2）%3</source>
        <translation>a standard error is not a number: &quot;%1&quot; (%2)%3</translation>
    </message>
    <message>
        <source>標準誤差が負か大きすぎます（%1）%2</source>
        <translation>a standard error is negative or too large (%1)%2</translation>
    </message>
</context>
<context>
    <name>UserDirectory</name>
    <message>
        <source>作業フォルダ %1 を作れません。</source>
        <translation>The working folder %1 cannot be made.</translation>
    </message>
</context>
</TS>
